#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/icons.h"

namespace dv {

// Every icon in one picture, in rows no wider than asked, for the UI's atlas to hold beside
// its glyphs. Each icon sits in its own cell inside a border one texel wide that repeats the
// icon's edge: filtering at the icon's rim reads what a texture of that icon alone would.
class IconAtlas {
 public:
  struct Place {
    int x = 0, y = 0;  // the icon's top-left pixel in the picture
  };

  // As many cells a row as `maxWidth` holds (one at least), the rows filled evenly.
  IconAtlas(int iconSize, int maxWidth);

  int iconSize() const { return iconSize_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, rows from the top.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Place place(Icon icon) const { return places_[static_cast<size_t>(icon)]; }

 private:
  int iconSize_, width_, height_;
  std::vector<uint8_t> pixels_;
  std::array<Place, kIconCount> places_;
};

// The UI's icons at 128 pixels, in rows as wide as the UI's atlas.
const IconAtlas& iconAtlas();

}  // namespace dv
