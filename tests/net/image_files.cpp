/*
 * Encodes RGBA pixels into image files held in strings, by two routes. pngFile and jpegFile leave
 * the encoding to stb, which writes through a callback. pngFileLaidOut assembles the PNG itself:
 * the pixels become filter-prefixed rows, the rows one zlib stream, and the stream a chunk between
 * header and end.
 */
#include "tests/net/image_files.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <span>

namespace dv::test {

namespace {
// stb may call this several times for one file, so each piece is appended; context is the output
// string.
void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::vector<uint8_t> dropAlpha(const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> rgb;
  // The range ends before the alpha byte, so 8 bytes in give 6 out. Writing the bound as i + 3
  // also keeps an empty vector from wrapping below zero.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
  return rgb;
}
void appendBigEndian(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}

// The length counts the data alone, while the CRC covers the type and the data.
void appendChunk(std::string& png, const char* type, const std::string& data) {
  appendBigEndian(png, static_cast<uint32_t>(data.size()));
  std::string typed = type + data;
  png += typed;
  appendBigEndian(png, static_cast<uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// The rows as the image data holds them, each behind its filter byte (none), pass by pass
// when interlaced.
std::string rawRows(int width, int height, const std::vector<uint8_t>& rgba, bool interlaced) {
  struct Pass {
    int x, y, dx, dy;
  };
  const Pass whole[] = {{0, 0, 1, 1}};
  const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::string raw;
  for (const Pass& p : interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(whole)) {
    // A pass without columns must add nothing, not even filter bytes. A 3x2 image skips the pass
    // starting at x = 4; the passes starting at y = 4 and y = 2 have no rows, and the other four
    // hold 1 + 1 + 1 + 3 = 6 pixels.
    if (p.x >= width) continue;
    for (int y = p.y; y < height; y += p.dy) {
      raw += '\0';
      for (int x = p.x; x < width; x += p.dx)
        raw.append(reinterpret_cast<const char*>(&rgba[(size_t(y) * width + x) * 4]), 4);
    }
  }
  return raw;
}

std::string deflated(const std::string& raw, size_t trailingZeros) {
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string out;
  std::vector<char> buffer(64 * 1024);
  const std::string zeros(64 * 1024, '\0');
  auto pump = [&](const char* data, size_t size, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      out.append(buffer.data(), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  pump(raw.data(), raw.size(), Z_NO_FLUSH);
  // Fed in blocks of at most 64 KiB, so a long tail needs no string of its own size.
  for (size_t left = trailingZeros; left > 0;) {
    size_t n = std::min(left, zeros.size());
    pump(zeros.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  // Writes out what deflate still holds back and the stream's checksum, so it must come before
  // deflateEnd.
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string pngFileLaidOut(int width, int height, const std::vector<uint8_t>& rgba,
                           const PngLayout& layout) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  appendBigEndian(header, static_cast<uint32_t>(width));
  appendBigEndian(header, static_cast<uint32_t>(height));
  // In order: 8 bits a channel, colour type 6, compression and filter methods 0, then the
  // interlace flag.
  header += {8, 6, 0, 0, static_cast<char>(layout.interlaced ? 1 : 0)};  // RGBA8
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT",
              deflated(rawRows(width, height, rgba, layout.interlaced), layout.trailingImageBytes));
  appendChunk(png, "IEND", "");
  return png;
}

// channels must be 3 or 4: other counts would not match the four-byte pixels passed on.
std::string pngFile(int width, int height, const std::vector<uint8_t>& rgba, int channels) {
  std::string out;
  std::vector<uint8_t> pixels = channels == 3 ? dropAlpha(rgba) : rgba;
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
