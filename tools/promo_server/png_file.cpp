/*
 * Encodes RGBA pixels as PNG bytes in memory, appending what stb_image_write hands to a callback.
 */
#include "tools/promo_server/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace dv::promo {

std::string pngFile(int width, int height, const std::vector<uint8_t>& rgba) {
  std::string out;
  // If encoding fails, stb does not call back and the result is empty.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
      },
      &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

}  // namespace dv::promo
