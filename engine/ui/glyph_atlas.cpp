/*
 * Packs glyph coverage into one growing single-channel picture and hands it out as an RGBA texture
 * with the icons merged in. glyph() finds a cached entry or rasterises one, place() finds it room
 * on the current shelf, and startAgain() repacks when the room runs out. texture() uploads what
 * changed and closes the epoch, the span in which a returned glyph must stay drawable. The shelf
 * cursor, the dirty rows and remake_ are shared state: a step that changes pixels_ must also mark
 * its rows dirty or set remake_, or the texture goes stale.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/icon_atlas.h"

namespace dv {

namespace {
constexpr int kGap = 1;    // empty texels between glyphs, so filtering never bleeds
constexpr int kWhite = 4;  // the white block's side: its centre samples white all round

// The key packs the font (20 bits), the size (12), the outline (8) and the glyph (24).
constexpr int kMaxPixelSize = (1 << 12) - 1;
constexpr int kMaxOutline = (1 << 8) - 1;

// glyph() range-checks the size and the outline first, so neither spills into its neighbour: size
// 16 with outline 2 gives 16 << 32 plus 2 << 24, below the font's bits, which start at 44.
uint64_t key(const Font& font, int pixelSize, int outline, int glyphIndex) {
  return (static_cast<uint64_t>(font.id() & 0xFFFFF) << 44) |
         (static_cast<uint64_t>(pixelSize) << 32) | (static_cast<uint64_t>(outline) << 24) |
         (static_cast<uint64_t>(glyphIndex) & 0xFFFFFF);
}

void copyRows(const uint8_t* src, int srcStride, uint8_t* dst, int dstStride, int w, int h) {
  for (int row = 0; row < h; ++row)
    std::copy_n(src + static_cast<size_t>(row) * srcStride, w,
                dst + static_cast<size_t>(row) * dstStride);
}
}  // namespace

// maxHeight_ is computed from height_, so the order in which the members are declared matters. The
// floor of 6 texels a side leaves room for the white block and its gaps.
GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight, const IconAtlas* icons)
    : icons_(icons),
      width_(std::max({width, kWhite + 2 * kGap, icons ? icons->width() : 0})),
      height_(std::max(height, kWhite + 2 * kGap)),
      maxHeight_(std::max(maxHeight, height_)) {
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  startAgain();
}

// Works on copies of the shelf cursor, so a failure changes nothing. After the white block, 4 wide
// at x 1, the cursor is 5, and the next glyph lands at x 6 with texel 5 left empty.
bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  if (w + 2 * kGap > width_ || h + 2 * kGap > maxHeight_) return false;
  int shelfX = shelfX_, shelfY = shelfY_, shelfHeight = shelfHeight_;
  if (shelfX + w + kGap > width_) {
    shelfY += shelfHeight + kGap;
    shelfX = 0;
    shelfHeight = 0;
  }
  int height = height_;
  // Doubles until the shelf fits: 256, 512, 1024, 2048 for the UI's atlas. A failure here is what
  // sends glyph() to startAgain().
  while (shelfY + h + 2 * kGap > height) {
    if (height * 2 > maxHeight_) return false;
    height *= 2;
  }
  if (height != height_) {
    height_ = height;
    // Rows run from the top, so the glyphs in place stay where they are.
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    remake_ = true;
  }
  x = shelfX + kGap;
  y = shelfY + kGap;
  shelfX_ = shelfX + w + kGap;
  shelfY_ = shelfY;
  shelfHeight_ = std::max(shelfHeight, h);
  return true;
}

void GlyphAtlas::markDirty(int y, int h) {
  // Top at or past bottom means nothing is dirty. Otherwise one span covers both, so rows 10 to 20
  // and 40 to 50 upload as 10 to 50.
  if (dirtyTop_ >= dirtyBottom_) {
    dirtyTop_ = y;
    dirtyBottom_ = y + h;
  } else {
    dirtyTop_ = std::min(dirtyTop_, y);
    dirtyBottom_ = std::max(dirtyBottom_, y + h);
  }
}

void GlyphAtlas::startAgain() {
  // The old coverage stays readable while the surviving glyphs are repacked, since a new place may
  // overlap one not yet copied.
  std::vector<uint8_t> old(static_cast<size_t>(width_) * height_, 0);
  old.swap(pixels_);
  // The icons' rows are taken; the first shelf starts below them.
  shelfX_ = shelfHeight_ = 0;
  shelfY_ = icons_ ? icons_->height() : 0;
  place(kWhite, kWhite, whiteX_, whiteY_);
  for (int row = 0; row < kWhite; ++row)
    std::fill_n(pixels_.data() + static_cast<size_t>(whiteY_ + row) * width_ + whiteX_, kWhite,
                uint8_t{255});
  // The glyphs of this epoch move over (their callers hold them); the rest go.
  for (auto it = glyphs_.begin(); it != glyphs_.end();) {
    Entry& e = it->second;
    if (e.lookedUp != epoch_) {
      it = glyphs_.erase(it);
      continue;
    }
    Glyph& g = e.glyph;
    int x, y;
    if (g.width > 0 && place(g.width, g.height, x, y)) {
      copyRows(old.data() + static_cast<size_t>(g.atlasY) * width_ + g.atlasX, width_,
               pixels_.data() + static_cast<size_t>(y) * width_ + x, width_, g.width, g.height);
      g.atlasX = x;
      g.atlasY = y;
    } else if (g.width > 0) {
      g.width = g.height = 0;  // draws nothing; looked up again after this epoch
      e.lost = true;
    }
    ++it;
  }
  remake_ = true;
}

const Glyph* GlyphAtlas::glyph(const Font& font, int pixelSize, int outline, int glyphIndex) {
  if (pixelSize < 1 || pixelSize > std::min(kMaxPixelSize, maxHeight_) || outline < 0 ||
      outline > kMaxOutline || glyphIndex < 0)
    return nullptr;
  uint64_t k = key(font, pixelSize, outline, glyphIndex);
  if (auto it = glyphs_.find(k); it != glyphs_.end()) {
    it->second.lookedUp = epoch_;
    return &it->second.glyph;
  }
  GlyphBitmap b = font.rasterise(glyphIndex, pixelSize, outline);
  Glyph g;
  g.width = b.width;
  g.height = b.height;
  g.offsetX = b.offsetX;
  g.offsetY = b.offsetY;
  // A glyph without pixels, such as a space, takes no room but is still cached and returned.
  if (g.width > 0 && g.height > 0) {
    if (!place(g.width, g.height, g.atlasX, g.atlasY)) {
      startAgain();
      if (!place(g.width, g.height, g.atlasX, g.atlasY)) {
        if (!full_)
          logWarning("glyph atlas full even emptied (a glyph " + std::to_string(g.width) + "x" +
                     std::to_string(g.height) + "); some text is not drawn");
        full_ = true;
        return nullptr;
      }
    }
    copyRows(b.coverage.data(), g.width,
             pixels_.data() + static_cast<size_t>(g.atlasY) * width_ + g.atlasX, width_, g.width,
             g.height);
    markDirty(g.atlasY, g.height);
  }
  // Pointers to unordered_map elements survive rehashing, so glyphs handed out earlier stay valid
  // as more are added, and startAgain() updates their coordinates in place.
  Entry& e = glyphs_[k];
  e.glyph = g;
  e.lookedUp = epoch_;
  return &e.glyph;
}

std::vector<uint8_t> GlyphAtlas::rgba(int top, int bottom) const {
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, top, height_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * (bottom - top) * 4);
  for (int row = top; row < bottom; ++row) {
    const uint8_t* src = pixels_.data() + static_cast<size_t>(row) * width_;
    uint8_t* dst = out.data() + static_cast<size_t>(row - top) * width_ * 4;
    int x = 0;
    if (icons_ && row < icons_->height()) {
      x = icons_->width();
      std::copy_n(icons_->pixels().data() + static_cast<size_t>(row) * x * 4, x * 4, dst);
    }
    for (; x < width_; ++x) std::fill_n(dst + static_cast<size_t>(x) * 4, 4, src[x]);
  }
  return out;
}

// An icon at x 1 in a 2048x256 atlas has u 1/2048 and height 128/256. Once the atlas is 512 high
// that height is 128/512, so a uv must go with the texture of its own size.
Rect GlyphAtlas::iconUv(Icon icon) const {
  if (!icons_) return {};
  IconAtlas::Place p = icons_->place(icon);
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  float size = static_cast<float>(icons_->iconSize());
  return {p.x / w, p.y / h, size / w, size / h};
}

std::shared_ptr<Texture> GlyphAtlas::texture() {
  ++epoch_;
  std::erase_if(glyphs_, [](const auto& kv) { return kv.second.lost; });
  bool gl = GlContext::current();
  // Without a GL context the texture is made with no pixels; the last test then remakes it in full
  // once a context is current.
  if (remake_ || !texture_ || (gl && !texture_->glTexture())) {
    texture_ = Texture::fromPixels(width_, height_, gl ? rgba(0, height_).data() : nullptr, true);
    texture_->setWhitePoint(
        {(whiteX_ + kWhite * 0.5f) / width_, (whiteY_ + kWhite * 0.5f) / height_});
    remake_ = false;
  } else if (dirtyTop_ < dirtyBottom_ && texture_->glTexture()) {
    texture_->setRegion(0, dirtyTop_, width_, dirtyBottom_ - dirtyTop_,
                        rgba(dirtyTop_, dirtyBottom_).data());
  }
  dirtyTop_ = dirtyBottom_ = 0;
  return texture_;
}

GlyphAtlas& glyphAtlas() {
  static GlyphAtlas atlas(kUiAtlasWidth, 256, 2048, &iconAtlas());
  return atlas;
}

}  // namespace dv
