#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dv {

struct FontFace;

// A glyph's coverage at one pixel size, and its placement from the pen at the baseline, in
// pixels (y downwards).
struct GlyphBitmap {
  int width = 0, height = 0;
  float offsetX = 0, offsetY = 0;
  std::vector<uint8_t> coverage;  // rows from the top
};

// A TrueType face from a file.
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

  // The glyph at a pixel size (the em), widened by `outline` pixels in every direction when
  // that is above 0.
  GlyphBitmap rasterise(int glyphIndex, int pixelSize, int outline) const;
  // Tells loaded fonts apart, also after one is dropped and another loaded.
  uint32_t id() const { return id_; }

 private:
  Font() = default;
  float emScale(float pixelSize) const;
  std::unique_ptr<FontFace> face_;
  uint32_t id_ = 0;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;  // font units
  // Font units, by glyph and by glyph pair: the face's kerning lookups are slow.
  mutable std::unordered_map<int, int> advances_;
  mutable std::unordered_map<uint64_t, int> kerning_;
};

// The UI's faces: DejaVu Sans and DejaVu Sans Bold, from the system's fonts unless other files
// are configured. nullptr (logged once) when the file cannot be read.
Font* uiFont(bool bold);
void setUiFontFiles(std::string regular, std::string bold);

}  // namespace dv
