#pragma once

#include <cstdint>
#include <vector>

namespace dv::promo {

// The picture on each promoted game's icon.
enum class IconArt { Tractor, Orchard, Sheep, Harbour, Pumpkin, Dairy };

// A square icon of size x size RGBA pixels, rows from the top, with rounded corners.
std::vector<uint8_t> paintIcon(IconArt art, int size);

}  // namespace dv::promo
