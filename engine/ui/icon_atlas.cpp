/*
 * Lays the icons out in a grid of bordered cells, copying each one's pixels in once, at
 * construction.
 */
#include "engine/ui/icon_atlas.h"

#include <algorithm>

#include "engine/ui/glyph_atlas.h"

namespace dv {

namespace {
constexpr int kBorder = 1;
}  // namespace

IconAtlas::IconAtlas(int iconSize, int maxWidth) : iconSize_(std::max(1, iconSize)) {
  const int cell = iconSize_ + 2 * kBorder;
  const int widest = std::clamp(maxWidth / cell, 1, kIconCount);
  // Both divisions round up. 15 icons with room for 10 cells a row give 2 rows, then 8 columns, so
  // the rows hold 8 and 7 rather than 10 and 5.
  const int rows = (kIconCount + widest - 1) / widest;
  const int columns = (kIconCount + rows - 1) / rows;
  width_ = columns * cell;
  height_ = rows * cell;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  for (int i = 0; i < kIconCount; ++i) {
    Place p{i % columns * cell + kBorder, i / columns * cell + kBorder};
    places_[i] = p;
    std::vector<uint8_t> icon = iconPixels(static_cast<Icon>(i), iconSize_);
    // Over the whole cell, each border texel copying the nearest edge texel of the icon.
    for (int y = -kBorder; y < iconSize_ + kBorder; ++y)
      for (int x = -kBorder; x < iconSize_ + kBorder; ++x) {
        int sx = std::clamp(x, 0, iconSize_ - 1), sy = std::clamp(y, 0, iconSize_ - 1);
        std::copy_n(icon.data() + (static_cast<size_t>(sy) * iconSize_ + sx) * 4, 4,
                    pixels_.data() + (static_cast<size_t>(p.y + y) * width_ + p.x + x) * 4);
      }
  }
}

const IconAtlas& iconAtlas() {
  // A cell is 130 pixels, so 2048 holds 15 of them and the icons make one row, 1950 by 130.
  static const IconAtlas atlas(128, kUiAtlasWidth);
  return atlas;
}

}  // namespace dv
