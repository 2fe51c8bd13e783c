/*
 * Encodes an RGBA8 picture as PNG into a string in memory and writes the file only once that has
 * worked, so a failed encoding leaves the path untouched.
 */
#include "engine/render/picture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace dv {

namespace {
void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}
}  // namespace

bool Picture::writePng(const std::string& path, std::string* why) const {
  std::string reason;
  // The cast comes first so that the product is computed in size_t, not int: 2 by 3 pixels need 24
  // bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    reason = "no picture";
  } else {
    std::string png;
    if (!stbi_write_png_to_func(appendTo, &png, width, height, 4, rgba.data(), width * 4))
      reason = "cannot encode the picture";
    else if (writeFileReplacing(path, png, reason))
      return true;
  }
  logError("cannot write the picture " + path + " (" + reason + ")");
  if (why) *why = reason;
  return false;
}

}  // namespace dv
