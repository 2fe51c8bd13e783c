#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dv::promo {

// A PNG file of an RGBA8 picture (width * height * 4 bytes, rows from the top).
std::string pngFile(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace dv::promo
