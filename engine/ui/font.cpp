/*
 * Loads TrueType files, measures and rasterises their glyphs through stb_truetype, and holds the
 * regular and bold UI fonts. Font::load reads and checks a whole file, and the other methods work
 * from the face it leaves in the font. Advances and kerning are cached in font units and scaled on
 * each call, so one entry serves all sizes.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace dv {

namespace {
// 64 MiB; a larger file is refused before memory is set aside for it.
constexpr std::streamoff kMaxFontBytes = 64 << 20;

struct UiFonts {
  std::string files[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  std::shared_ptr<Font> fonts[2];
  bool tried[2] = {false, false};
};

UiFonts& uiFonts() {
  static UiFonts f;
  return f;
}

// Widens a coverage bitmap by `r` pixels in every direction (w, h: the widened size; the
// source sits r pixels in).
std::vector<uint8_t> dilate(const std::vector<uint8_t>& src, int sw, int sh, int r) {
  int w = sw + 2 * r, h = sh + 2 * r;
  std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -r - 1; dy <= r + 1; ++dy)
        for (int dx = -r - 1; dx <= r + 1; ++dx) {
          // Steps back by r to turn a position in the widened bitmap into one in the source.
          int sx = x - r + dx, sy = y - r + dy;
          if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
          // Full strength inside, fading at the rim: with r = 2, a distance of 1 gives 1, 2 gives
          // 0.5 and 3 gives 0.
          float reach = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
          // The strongest neighbour wins; a sum could pass 1 and overflow the byte.
          best = std::max(best, src[sy * sw + sx] / 255.f * reach);
        }
      out[y * w + x] = static_cast<uint8_t>(std::lround(best * 255));
    }
  return out;
}

}  // namespace

struct FontFace {
  // info points into these bytes, so they must stay in place, unresized, for as long as info is
  // used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info;
  float emScale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

std::shared_ptr<Font> Font::load(const std::string& path) {
  // Opened at the end so that tellg gives the file's size; seekg goes back before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    logWarning("cannot read font " + path);
    return nullptr;
  }
  std::streamoff size = in.tellg();
  if (size <= 0 || size > kMaxFontBytes) {
    logWarning("font " + path + " has an unlikely size");
    return nullptr;
  }
  auto face = std::make_unique<FontFace>();
  face->data.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(face->data.data()), size)) {
    logWarning("cannot read font " + path);
    return nullptr;
  }
  // Index 0 takes the first font of a collection; a negative offset means the data is not a font.
  int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    logWarning(path + " is not a TrueType font");
    return nullptr;
  }
  static uint32_t loaded = 0;
  std::shared_ptr<Font> font(new Font());
  // Ids count successful loads from 1, so loading the same file again gives a new id.
  font->id_ = ++loaded;
  stbtt_GetFontVMetrics(&face->info, &font->ascent_, &font->descent_, &font->lineGap_);
  font->face_ = std::move(face);
  return font;
}

// Defined after FontFace so that the type is complete where the members are destroyed.
Font::~Font() = default;

float Font::emScale(float px) const {
  return face_->emScale(px);
}

float Font::ascent(float px) const {
  return ascent_ * emScale(px);
}

float Font::descent(float px) const {
  return descent_ * emScale(px);
}

float Font::lineHeight(float px) const {
  // Descent is normally negative, so subtracting it adds: 900, -300 and a gap of 0 make 1200
  // units.
  return (ascent_ - descent_ + lineGap_) * emScale(px);
}

int Font::glyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float px) const {
  // The 0 is only a placeholder for a new glyph, replaced at once by the unscaled advance.
  auto [it, added] = advances_.try_emplace(glyph, 0);
  if (added) {
    int lsb;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &it->second, &lsb);
  }
  return it->second * emScale(px);
}

float Font::kerning(int left, int right, float px) const {
  // Left fills the high 32 bits and right the low ones, so (3, 5) and (5, 3) differ. Going through
  // uint32_t stops a negative index from spreading into the other half.
  uint64_t key =
      (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
  auto [it, added] = kerning_.try_emplace(key, 0);
  if (added) it->second = stbtt_GetGlyphKernAdvance(&face_->info, left, right);
  return it->second * emScale(px);
}

GlyphBitmap Font::rasterise(int glyph, int pixelSize, int outline) const {
  float scale = emScale(static_cast<float>(pixelSize));
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  GlyphBitmap b;
  int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
  // A glyph with nothing to draw, such as a space, gives an empty bitmap.
  if (w == 0 || h == 0) return b;
  b.coverage.assign(static_cast<size_t>(w) * h, 0);
  stbtt_MakeGlyphBitmap(&face_->info, b.coverage.data(), w, h, w, scale, scale, glyph);
  if (outline > 0) {
    b.coverage = dilate(b.coverage, w, h, outline);
    // An outline of 2 turns 10x12 into 14x16; moving the corner by 2 keeps the glyph in its place.
    w += 2 * outline;
    h += 2 * outline;
    x0 -= outline;
    y0 -= outline;
  }
  b.width = w;
  b.height = h;
  b.offsetX = static_cast<float>(x0);
  b.offsetY = static_cast<float>(y0);
  return b;
}

Font* uiFont(bool bold) {
  UiFonts& f = uiFonts();
  int i = bold ? 1 : 0;
  if (!f.tried[i]) {
    // Set before loading, so a file that fails is tried and logged once, and later calls return
    // null.
    f.tried[i] = true;
    f.fonts[i] = Font::load(f.files[i]);
  }
  return f.fonts[i].get();
}

void setUiFontFiles(std::string regular, std::string bold) {
  UiFonts& f = uiFonts();
  f.files[0] = std::move(regular);
  f.files[1] = std::move(bold);
  // Drops the held fonts, so pointers from earlier uiFont calls must not be used after this.
  f.fonts[0].reset();
  f.fonts[1].reset();
  f.tried[0] = f.tried[1] = false;
}

}  // namespace dv
