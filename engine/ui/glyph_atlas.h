#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/icons.h"

namespace dv {

class Font;
class IconAtlas;
class Texture;

// The width of the UI's atlas, a size every GL the game runs on can hold.
constexpr int kUiAtlasWidth = 2048;

// One glyph in the atlas: its bitmap's place and its placement from the pen at the baseline,
// in pixels (y downwards).
struct Glyph {
  int atlasX = 0, atlasY = 0, width = 0, height = 0;
  float offsetX = 0, offsetY = 0;
};

// The glyphs of every font, pixel size and outline the UI draws, in one texture (coverage in
// every channel), rasterised on first use, and the icons, so that text and icons draw in one
// run. The icons' picture sits at the top left and stays there; glyphs go on shelves of a
// fixed width below it. The height doubles as glyphs arrive, up to a limit, and a full atlas
// starts again with the icons alone.
//
// A glyph's place holds from the glyph() call that returns it until the next texture()
// call, whatever is added meanwhile: a caller looks up a run of glyphs, then takes the
// texture and the atlas's size for their uv. When the atlas grows or starts again it makes a
// new texture and leaves the old one as it was, for the quads already sent with it.
class GlyphAtlas {
 public:
  // `icons` (kept by the caller) at least as narrow as `width`, or none.
  explicit GlyphAtlas(int width = kUiAtlasWidth, int height = 256, int maxHeight = 2048,
                      const IconAtlas* icons = nullptr);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `font` at `pixelSize` (the em), widened by `outline` pixels. nullptr when it
  // cannot be had: a size the atlas cannot hold, or an atlas too full even emptied (logged
  // once).
  const Glyph* glyph(const Font& font, int pixelSize, int outline, int glyphIndex);
  // The texture with every glyph looked up so far.
  std::shared_ptr<Texture> texture();
  // The icon's part of the texture at the atlas's size now, v from the top; empty without
  // icons. Like a glyph's place, read after texture().
  Rect iconUv(Icon icon) const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& coverage() const { return pixels_; }
  // The texture's rows [top, bottom): RGBA, the icons as they are, coverage elsewhere.
  std::vector<uint8_t> rgba(int top, int bottom) const;

 private:
  struct Entry {
    Glyph glyph;
    uint32_t lookedUp = 0;  // the texture() epoch it was last returned in
    bool lost = false;      // returned in this epoch but dropped when the atlas started again
  };
  bool place(int w, int h, int& x, int& y);
  void startAgain();
  void markDirty(int y, int h);

  const IconAtlas* icons_;
  int width_, height_, maxHeight_;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int whiteX_ = 0, whiteY_ = 0;  // a white block for flat quads
  std::unordered_map<uint64_t, Entry> glyphs_;
  uint32_t epoch_ = 1;
  std::shared_ptr<Texture> texture_;
  bool remake_ = true;                  // the texture must be made anew (its size changed)
  int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows to upload to the current texture
  bool full_ = false;
};

// The UI's shared atlas, with its icons.
GlyphAtlas& glyphAtlas();

}  // namespace dv
