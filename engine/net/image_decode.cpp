#include "engine/net/image_decode.h"

#include <climits>
#include <cstring>

// The decoder is compiled here, private to this file, for the two formats we accept.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>

namespace dv {

namespace {

bool startsWith(std::string_view bytes, const char* magic, size_t n) {
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

std::optional<DecodedImage> refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                        std::string* why) {
  if (bytes.size() > limits.maxBytes || bytes.size() > INT_MAX)
    return refuse(why, "file of " + std::to_string(bytes.size()) + " bytes is over the limit");
  bool png = startsWith(bytes, "\x89PNG\r\n\x1a\n", 8);
  bool jpeg = startsWith(bytes, "\xFF\xD8\xFF", 3);
  if (!png && !jpeg) return refuse(why, "not a PNG or JPEG file");

  auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &channels))
    return refuse(why, std::string("unreadable image: ") + stbi_failure_reason());
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight)
    return refuse(why, "image of " + std::to_string(w) + "x" + std::to_string(h) +
                           " pixels is over the limit");

  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
  if (!pixels) return refuse(why, std::string("unreadable image: ") + stbi_failure_reason());
  DecodedImage out;
  out.width = w;
  out.height = h;
  out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return out;
}

}  // namespace dv
