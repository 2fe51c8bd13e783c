#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// Pixels of a decoded image: RGBA8, rows from the top.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

struct ImageLimits {
  int maxWidth = 1024;
  int maxHeight = 1024;
  size_t maxBytes = 2 * 1024 * 1024;  // of the encoded file
};

// Decodes a PNG file with libpng. Images come from the network, so every other format is
// refused by its first bytes before any decoder sees it. Anything else, a damaged file, or
// one over the limits gives nothing, and `why` (when given) says which. The size is checked
// before any pixel is decoded, so a small file that claims a huge image costs nothing.
std::optional<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits = {},
                                        std::string* why = nullptr);

}  // namespace dv
