#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/image_decode.h"
#include "tests/net/image_files.h"

namespace dv {
namespace {

// The bitwise CRC-32 that PNG uses. The term 0 - (c & 1) is all ones when the low bit is set and
// zero otherwise, so the polynomial is mixed in without a branch.
uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

// Recomputes the CRC of the chunk at `offset` after its data was edited, as a forger would.
void fixChunkCrc(std::string& png, size_t offset) {
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  const uint32_t length = be32(offset);
  // The length counts only the data, while the CRC covers the 4-byte type too. For the header
  // chunk at 8 with 13 bytes of data, it covers bytes 12 to 28 and is stored from 29.
  const uint32_t crc = crc32(png.substr(offset + 4, 4 + length));
  for (int i = 0; i < 4; ++i) png[offset + 8 + length + i] = char(crc >> (24 - 8 * i));
}

TEST(ImageDecode, PngPixelsComeBackAsTheyWere) {
  std::vector<uint8_t> px = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                             10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  auto img = decodeImage(test::pngFile(3, 2, px));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  // The third pixel is blue with alpha 0, so this also shows that colour is not multiplied by
  // alpha or cleared.
  EXPECT_EQ(img->rgba, px);
}

TEST(ImageDecode, PngWithoutAlphaIsOpaque) {
  auto img = decodeImage(test::pngFile(2, 2, test::solid(2, 2, 1, 2, 3), 3));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->rgba, test::solid(2, 2, 1, 2, 3));
}

// A JPEG whose Huffman table declares 272 codes, more than a table can hold: a decoder that
// trusts the counts writes past the table while it reads the header.
std::string jpegWithOversizedHuffmanTable() {
  std::string f = "\xFF\xD8\xFF\xC4";
  const int codes = 16 * 17;
  // The segment length counts its own two bytes: 2 + 1 + 16 + 272 = 291, written high byte first
  // as 1 and 35.
  const int length = 2 + 1 + 16 + codes;
  f += char(length >> 8);
  f += char(length & 0xff);
  f += '\x00';  // a DC table, number 0
  // One count for each of the 16 code lengths, 17 codes apiece.
  f += std::string(16, char(17));
  f += std::string(codes, '\x01');
  return f;
}

TEST(ImageDecode, OnlyPngIsDecodedAndOtherFormatsAreRefusedUnread) {
  for (const std::string& bytes : {
           test::jpegFile(16, 8, test::solid(16, 8, 200, 100, 50)),
           jpegWithOversizedHuffmanTable(),
           std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13),
           std::string("BM\x3a\x00\x00\x00", 6),
       }) {
    SCOPED_TRACE(bytes.substr(0, 4));
    std::string why;
    EXPECT_FALSE(decodeImage(bytes, {}, &why));
    // The same answer for the valid JPEG and the broken one shows that the format is settled
    // before any decoding.
    EXPECT_EQ(why, "not a PNG file");
  }
}

TEST(ImageDecode, ImagesOverTheLimitsAreRefused) {
  ImageLimits limits{64, 32, 4096};
  std::string why;
  EXPECT_TRUE(decodeImage(test::pngFile(64, 32, test::solid(64, 32, 9, 9, 9)), limits));
  EXPECT_FALSE(decodeImage(test::pngFile(65, 1, test::solid(65, 1, 9, 9, 9)), limits, &why));
  EXPECT_EQ(why, "image of 65x1 pixels is over the limit");
  EXPECT_FALSE(decodeImage(test::pngFile(1, 33, test::solid(1, 33, 9, 9, 9)), limits));

  // Random bytes hardly compress, so 8192 bytes of pixels stay above the 4096-byte file limit
  // though the dimensions are allowed.
  std::vector<uint8_t> noise(64 * 32 * 4);
  for (auto& b : noise) b = static_cast<uint8_t>(std::rand());
  std::string big = test::pngFile(64, 32, noise);
  ASSERT_GT(big.size(), limits.maxBytes);
  EXPECT_FALSE(decodeImage(big, limits, &why));
  EXPECT_EQ(why, "file of " + std::to_string(big.size()) + " bytes is over the limit");
}

TEST(ImageDecode, AHugeImageClaimedByASmallFileIsRefusedBeforeDecoding) {
  // A real 1x1 file whose header then claims 12000 x 12000 pixels.
  std::string png = test::pngFile(1, 1, test::solid(1, 1, 1, 1, 1));
  const char big[4] = {0, 0, 0x2E, char(0xE0)};
  // Width is at byte 16, after the 8-byte signature, the chunk length and the chunk type; height
  // follows at 20. 0x2EE0 is 12000.
  png.replace(16, 4, big, 4);
  png.replace(20, 4, big, 4);
  // With a stale CRC the file could be refused as damaged, and the size check would go untested.
  fixChunkCrc(png, 8);
  std::string why;
  EXPECT_FALSE(decodeImage(png, {}, &why));
  EXPECT_EQ(why, "image of 12000x12000 pixels is over the limit");
}

TEST(ImageDecode, GarbageIsRefused) {
  std::string png = test::pngFile(8, 8, test::solid(8, 8, 1, 2, 3));
  std::string jpeg = test::jpegFile(8, 8, test::solid(8, 8, 1, 2, 3));
  for (const std::string& bytes : {
           std::string(),
           std::string("hello"),
           std::string("<html>not found</html>"),
           std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13),
           std::string("BM\x3a\x00\x00\x00", 6),
           png.substr(0, 8) + std::string(100, 'x'),
           png.substr(0, png.size() / 2),
           jpeg.substr(0, 3) + std::string(100, '\0'),
           jpeg.substr(0, 20),
       }) {
    SCOPED_TRACE(bytes.size());
    std::string why;
    EXPECT_FALSE(decodeImage(bytes, {}, &why));
    // Each refusal has to say why, whichever stage it fails at.
    EXPECT_NE(why, "");
  }
}

std::vector<uint8_t> gradient(int width, int height) {
  std::vector<uint8_t> px;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      px.insert(px.end(), {uint8_t(x * 16), uint8_t(y * 16), uint8_t(x + y), uint8_t(255 - x)});
  return px;
}

TEST(ImageDecode, InterlacedPngPixelsComeBackAsTheyWere) {
  // Sizes that leave some of the seven passes empty, and one that fills them all.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 1}, std::pair{13, 11}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto img = decodeImage(test::pngFileLaidOut(w, h, gradient(w, h), {.interlaced = true}));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rgba, gradient(w, h));
  }
}

TEST(ImageDecode, ImageDataAfterTheRowsIsNeverRead) {
  // A 1x1 picture whose image data goes on for 16 MiB more (16 KiB of file): decoded from
  // the first piece of the file, the rest unread.
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    std::string png = test::pngFileLaidOut(
        1, 1, {10, 20, 30, 40}, {.interlaced = interlaced, .trailingImageBytes = 16 << 20});
    ASSERT_GT(png.size(), 15'000u);
    ImageDecoder decoder(png);
    while (!decoder.step(SIZE_MAX)) {
    }
    auto img = decoder.take();
    ASSERT_TRUE(img) << decoder.why();
    EXPECT_EQ(img->rgba, (std::vector<uint8_t>{10, 20, 30, 40}));
    EXPECT_LE(decoder.bytesRead(), 33 + 8 + 2 * ImageDecoder::kReadPieceBytes);
  }
}

TEST(ImageDecode, EachStepDecodesAboutItsShareOfRows) {
  // The header, then 8 rows of 64 pixels a step.
  const std::vector<uint8_t> px = gradient(64, 64);
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    ImageDecoder decoder(test::pngFileLaidOut(64, 64, px, {.interlaced = interlaced}));
    int steps = 0;
    while (!decoder.step(8 * 64 * 4)) ++steps;
    ++steps;
    // Interlaced, the passes' rows are shorter and each step takes more of them.
    EXPECT_EQ(steps, 1 + 64 / 8);
    auto img = decoder.take();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rgba, px);
    EXPECT_FALSE(decoder.take());  // taken once
  }
}

TEST(ImageDecode, AnImageOverThePixelBytesLeftIsRefusedBeforeDecoding) {
  ImageLimits limits;
  limits.maxPixelBytes = 16 * 16 * 4 - 1;
  std::string why;
  EXPECT_TRUE(decodeImage(test::pngFile(16, 15, test::solid(16, 15, 1, 2, 3)), limits));
  EXPECT_FALSE(decodeImage(test::pngFile(16, 16, test::solid(16, 16, 1, 2, 3)), limits, &why));
  EXPECT_EQ(why, "image of 16x16 pixels takes 1024 bytes, over the limit of 1023");
}

}  // namespace
}  // namespace dv
