#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
  size_t maxPixelBytes = SIZE_MAX;    // of the decoded RGBA8 pixels
};

// Decodes a PNG file with libpng, a few rows at a time, so that a large image can be spread
// over several frames. Images come from the network, so every other format is refused by its
// first bytes before any decoder sees it; the size is checked before any pixel is decoded,
// so a small file that claims a huge image costs nothing. Only the pixels are read: the
// ancillary chunks (text, colour profiles, gamma) are skipped unread, and the reading stops
// at the last row, so image data that goes on after the rows is never inflated (past the
// rows, at most kReadPieceBytes more of the file are).
class ImageDecoder {
 public:
  // The file is read in pieces of this many bytes.
  static constexpr size_t kReadPieceBytes = 1024;

  ImageDecoder(std::string bytes, const ImageLimits& limits = {});
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // Reads the header on the first step, then decodes rows until about `pixelBytes` bytes of
  // pixels are done. True once the decoding has ended, with the image or without it.
  bool step(size_t pixelBytes);
  bool done() const;
  // Once done: the image, or nothing when the file was refused, and then why() says why.
  std::optional<DecodedImage> take();
  const std::string& why() const;
  // How much of the file has been read so far.
  size_t bytesRead() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole decoding at once, for files that are known to be small. Nothing when the file is
// refused, and `why` (when given) says why.
std::optional<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits = {},
                                        std::string* why = nullptr);

}  // namespace dv
