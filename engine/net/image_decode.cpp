/*
 * Decodes PNG bytes into RGBA pixels with libpng's simplified API, running the cheap tests first:
 * byte count, signature, then the dimensions in the header, and only then the pixels. Each failure
 * leaves through refuse(), which fills the reason if one was asked for and returns nothing.
 */
#include "engine/net/image_decode.h"

#include <png.h>

#include <cstring>

namespace dv {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::optional<DecodedImage> refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

std::string unreadable(const png_image& image) {
  return std::string("unreadable image: ") + (image.message[0] ? image.message : "damaged");
}

}  // namespace

std::optional<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                        std::string* why) {
  if (bytes.size() > limits.maxBytes)
    return refuse(why, "file of " + std::to_string(bytes.size()) + " bytes is over the limit");
  if (bytes.size() < sizeof kPngSignature ||
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
    return refuse(why, "not a PNG file");

  // libpng expects this struct zeroed, with its version set, before the first call.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return refuse(why, unreadable(image));
  const png_uint_32 w = image.width, h = image.height;
  if (w == 0 || h == 0 || w > static_cast<png_uint_32>(limits.maxWidth) ||
      h > static_cast<png_uint_32>(limits.maxHeight)) {
    // Leaving before the finish call means the reader's state must be freed here.
    png_image_free(&image);
    return refuse(why, "image of " + std::to_string(w) + "x" + std::to_string(h) +
                           " pixels is over the limit");
  }

  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: at 4 bytes per pixel,
  // 10x5 pixels need 200 bytes.
  image.format = PNG_FORMAT_RGBA;
  DecodedImage out;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // Frees the image's own state whether it succeeds or not.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
    return refuse(why, unreadable(image));
  return out;
}

}  // namespace dv
