#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/net/image_decode.h"
#include "tests/net/image_files.h"

namespace dv {
namespace {

TEST(ImageDecode, PngPixelsComeBackAsTheyWere) {
  std::vector<uint8_t> px = {255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                             10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 120};
  auto img = decodeImage(test::pngFile(3, 2, px));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  EXPECT_EQ(img->rgba, px);
}

TEST(ImageDecode, PngWithoutAlphaIsOpaque) {
  auto img = decodeImage(test::pngFile(2, 2, test::solid(2, 2, 1, 2, 3), 3));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->rgba, test::solid(2, 2, 1, 2, 3));
}

TEST(ImageDecode, JpegDecodesCloseToItsColour) {
  auto img = decodeImage(test::jpegFile(16, 8, test::solid(16, 8, 200, 100, 50)));
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 16);
  EXPECT_EQ(img->height, 8);
  for (size_t i = 0; i < img->rgba.size(); i += 4) {
    EXPECT_NEAR(img->rgba[i], 200, 4);
    EXPECT_NEAR(img->rgba[i + 1], 100, 4);
    EXPECT_NEAR(img->rgba[i + 2], 50, 4);
    EXPECT_EQ(img->rgba[i + 3], 255);
  }
}

TEST(ImageDecode, ImagesOverTheLimitsAreRefused) {
  ImageLimits limits{64, 32, 4096};
  std::string why;
  EXPECT_TRUE(decodeImage(test::pngFile(64, 32, test::solid(64, 32, 9, 9, 9)), limits));
  EXPECT_FALSE(decodeImage(test::pngFile(65, 1, test::solid(65, 1, 9, 9, 9)), limits, &why));
  EXPECT_EQ(why, "image of 65x1 pixels is over the limit");
  EXPECT_FALSE(decodeImage(test::pngFile(1, 33, test::solid(1, 33, 9, 9, 9)), limits));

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
  png.replace(16, 4, big, 4);
  png.replace(20, 4, big, 4);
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
    EXPECT_NE(why, "");
  }
}

}  // namespace
}  // namespace dv
