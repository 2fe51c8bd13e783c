#pragma once

#include <cstdint>
#include <vector>

namespace dv::promo {

// The picture on each promoted game's icon.
enum class IconArt { Tractor, Orchard, Sheep, Harbour, Pumpkin, Dairy };

// Rounded: the picture to the edges, corners cut round and clear. FullBleed: an opaque square
// for launchers that cut their own shape (a maskable app icon), the picture within its safe
// zone.
enum class IconShape { Rounded, FullBleed };

// A square icon of size x size RGBA pixels, rows from the top.
std::vector<uint8_t> paintIcon(IconArt art, int size, IconShape shape = IconShape::Rounded);

}  // namespace dv::promo
