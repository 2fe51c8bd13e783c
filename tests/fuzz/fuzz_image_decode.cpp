// libFuzzer target: any body an icon address might send is decoded or refused without
// trouble, and a decoded image is whole and within the limits.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/net/image_decode.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const dv::ImageLimits limits{256, 256, 64 * 1024};
  std::string why;
  auto image =
      dv::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), limits, &why);
  if (!image) {
    check(!why.empty());
    return 0;
  }
  check(image->width > 0 && image->width <= limits.maxWidth);
  check(image->height > 0 && image->height <= limits.maxHeight);
  check(image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4);
  return 0;
}
