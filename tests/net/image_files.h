#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dv::test {

// Encoded image files for tests; rgba holds width * height * 4 bytes, rows from the top.
std::string pngFile(int width, int height, const std::vector<uint8_t>& rgba, int channels = 4);
std::string jpegFile(int width, int height, const std::vector<uint8_t>& rgba);
// A PNG file of RGBA8 pixels written chunk by chunk, for what stb does not write: Adam7
// interlacing, and image data that goes on after the rows (this many zero bytes inflated from
// one stream with them).
struct PngLayout {
  bool interlaced = false;
  size_t trailingImageBytes = 0;
};
std::string pngFileLaidOut(int width, int height, const std::vector<uint8_t>& rgba,
                           const PngLayout& layout);
// A solid colour square.
std::vector<uint8_t> solid(int width, int height, uint8_t r, uint8_t g, uint8_t b);

}  // namespace dv::test
