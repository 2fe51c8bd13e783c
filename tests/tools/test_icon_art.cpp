#include <gtest/gtest.h>

#include <array>

#include "tools/promo_server/icon_art.h"

namespace dv::promo {
namespace {

constexpr int kSize = 64;

uint8_t alphaAt(const std::vector<uint8_t>& rgba, int x, int y) {
  return rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3];
}

TEST(IconArt, RoundedIconHasClearCornersAndAnOpaqueMiddle) {
  auto rgba = paintIcon(IconArt::Dairy, kSize);
  ASSERT_EQ(rgba.size(), size_t{kSize} * kSize * 4);
  EXPECT_EQ(alphaAt(rgba, 0, 0), 0);
  EXPECT_EQ(alphaAt(rgba, kSize - 1, kSize - 1), 0);
  EXPECT_EQ(alphaAt(rgba, kSize / 2, kSize / 2), 255);
}

// A launcher's mask may show any pixel of a full-bleed icon: none may be clear, and the
// picture must sit inside the circle every mask keeps.
TEST(IconArt, FullBleedIconIsOpaqueWithThePictureInsideTheSafeZone) {
  for (IconArt art : {IconArt::Dairy, IconArt::Tractor, IconArt::Harbour}) {
    auto rgba = paintIcon(art, kSize, IconShape::FullBleed);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) ASSERT_EQ(alphaAt(rgba, x, y), 255) << x << "," << y;
  }
  // The milk bottle's cap stands 12% below the rounded icon's top edge; at full bleed it moves
  // towards the middle, so its top row is plain sky there.
  auto rounded = paintIcon(IconArt::Dairy, kSize);
  auto full = paintIcon(IconArt::Dairy, kSize, IconShape::FullBleed);
  auto rgbAt = [](const std::vector<uint8_t>& p, int x, int y) {
    size_t i = (static_cast<size_t>(y) * kSize + x) * 4;
    return std::array<uint8_t, 3>{p[i], p[i + 1], p[i + 2]};
  };
  int capRow = kSize * 14 / 100;
  EXPECT_NE(rgbAt(rounded, kSize / 2, capRow), rgbAt(rounded, kSize / 8, capRow));
  EXPECT_EQ(rgbAt(full, kSize / 2, capRow), rgbAt(full, kSize / 8, capRow));
}

}  // namespace
}  // namespace dv::promo
