#include "engine/ui/icon_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_context.h"
#include "engine/render/texture.h"

namespace dv {

namespace {
constexpr int kBorder = 1;
constexpr int kCells = kIconCount + 1;  // the icons and the white cell
const int kColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kCells))));
const int kRows = (kCells + kColumns - 1) / kColumns;
}  // namespace

IconAtlas::IconAtlas(int iconSize) : iconSize_(std::max(1, iconSize)) {
  const int cell = iconSize_ + 2 * kBorder;
  width_ = kColumns * cell;
  height_ = kRows * cell;
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  auto cellPlace = [&](int index) {
    return Place{index % kColumns * cell + kBorder, index / kColumns * cell + kBorder};
  };
  for (int i = 0; i < kIconCount; ++i) {
    Place p = cellPlace(i);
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
  white_ = cellPlace(kIconCount);
  for (int y = -kBorder; y < iconSize_ + kBorder; ++y)
    std::fill_n(
        pixels_.data() + (static_cast<size_t>(white_.y + y) * width_ + white_.x - kBorder) * 4,
        cell * 4, uint8_t{255});
}

Rect IconAtlas::uv(Icon icon) const {
  Place p = place(icon);
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {p.x / w, p.y / h, iconSize_ / w, iconSize_ / h};
}

std::shared_ptr<Texture> IconAtlas::texture() {
  if (!texture_ || (GlContext::current() && !texture_->glTexture())) {
    texture_ = Texture::fromPixels(width_, height_, pixels_.data(), true);
    float half = iconSize_ * 0.5f;
    texture_->setWhitePoint({(white_.x + half) / width_, (white_.y + half) / height_});
  }
  return texture_;
}

IconAtlas& iconAtlas() {
  static IconAtlas atlas(128);
  return atlas;
}

}  // namespace dv
