/*
 * Encodes raw RGBA pixels as PNG or JPEG files held in strings, so tests get real image bytes
 * without touching the disk. The stb writer hands its output to appendTo, which adds it to the
 * result string passed as context.
 */
#include "tests/net/image_files.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace dv::test {

namespace {
void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::vector<uint8_t> dropAlpha(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb;
  // The end pointer is exclusive: bytes i to i + 2 are copied and the alpha at i + 3 is left out.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
  return rgb;
}
}  // namespace

std::string pngFile(int width, int height, const std::vector<uint8_t>& rgba, int channels) {
  std::string out;
  std::vector<uint8_t> pixels = channels == 3 ? dropAlpha(rgba) : rgba;
  // Rows are packed, so the stride is width * channels.
  stbi_write_png_to_func(appendTo, &out, width, height, channels, pixels.data(), width * channels);
  return out;
}

std::string jpegFile(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string out;
  stbi_write_jpg_to_func(appendTo, &out, width, height, 4, rgba.data(), 95);
  return out;
}

std::vector<uint8_t> solid(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px;
  px.reserve(static_cast<size_t>(width) * height * 4);
  for (int i = 0; i < width * height; ++i) px.insert(px.end(), {r, g, b, 255});
  return px;
}

}  // namespace dv::test
