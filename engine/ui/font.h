#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dv {

class Texture;

// One glyph in an atlas: its bitmap's place in the atlas and its placement from the pen at
// the baseline, in pixels (y downwards).
struct Glyph {
  int atlasX = 0, atlasY = 0, width = 0, height = 0;
  float offsetX = 0, offsetY = 0;
};

// The glyphs of one face at one pixel size, rasterised on first use into an alpha texture
// (coverage in every channel). An outlined atlas holds each glyph widened by the outline.
class GlyphAtlas {
 public:
  GlyphAtlas(const struct FontFace& face, int pixelSize, int outline);
  ~GlyphAtlas();

  // By glyph index; nullptr when the atlas is full (logged once).
  const Glyph* glyph(int glyphIndex);
  // The texture with every glyph asked for so far.
  std::shared_ptr<Texture> texture();
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& coverage() const { return pixels_; }

 private:
  bool place(int w, int h, int& x, int& y);

  const FontFace& face_;
  float scale_;
  int outline_;
  int width_ = 1024, height_ = 256;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::unordered_map<int, Glyph> glyphs_;
  std::shared_ptr<Texture> texture_;
  bool dirty_ = true;
  bool full_ = false;
};

// A TrueType face from a file, with its atlases by pixel size.
class Font {
 public:
  // nullptr (logged) when the file is missing or not a font.
  static std::shared_ptr<Font> load(const std::string& path);
  ~Font();

  // Vertical metrics at a pixel size (the em), pixels.
  float ascent(float pixelSize) const;
  float descent(float pixelSize) const;  // negative: below the baseline
  float lineHeight(float pixelSize) const;
  int glyphIndex(uint32_t codepoint) const;
  float advance(int glyphIndex, float pixelSize) const;
  float kerning(int left, int right, float pixelSize) const;

  GlyphAtlas& atlas(int pixelSize, int outline);

 private:
  Font() = default;
  float emScale(float pixelSize) const;
  std::unique_ptr<FontFace> face_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
  // Font units, by glyph and by glyph pair: the face's kerning lookups are slow.
  mutable std::unordered_map<int, int> advances_;
  mutable std::unordered_map<uint64_t, int> kerning_;
  std::map<std::pair<int, int>, std::unique_ptr<GlyphAtlas>> atlases_;
};

// The UI's faces: DejaVu Sans and DejaVu Sans Bold, from the system's fonts unless other files
// are configured. nullptr (logged once) when the file cannot be read.
Font* uiFont(bool bold);
void setUiFontFiles(std::string regular, std::string bold);

}  // namespace dv
