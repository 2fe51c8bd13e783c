#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/icons.h"

namespace dv {

class Texture;

// Every icon in one texture, so that a UI of many icons draws them from one place. Each icon
// sits in its own cell inside a border one texel wide that repeats the icon's edge: filtering
// at the icon's rim reads what a texture of that icon alone would. One cell is white, for the
// flat quads drawn between icons.
class IconAtlas {
 public:
  struct Place {
    int x = 0, y = 0;  // the icon's top-left pixel in the atlas
  };

  explicit IconAtlas(int iconSize);

  int iconSize() const { return iconSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, rows from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Place place(Icon icon) const { return places_[static_cast<size_t>(icon)]; }
  // The icon's part of the texture, v from the top.
  Rect uv(Icon icon) const;
  // Made on first use and again for a GL context opened after it.
  std::shared_ptr<Texture> texture();

 private:
  int iconSize_, width_, height_;
  std::vector<uint8_t> pixels_;
  std::array<Place, kIconCount> places_;
  Place white_;
  std::shared_ptr<Texture> texture_;
};

// The UI's icons at 128 pixels.
IconAtlas& iconAtlas();

}  // namespace dv
