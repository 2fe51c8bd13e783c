#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/texture.h"
#include "scenes/frontend_art.h"

namespace dv {
namespace {

// The menu's backdrop covers each screen with one texel on each pixel: its middle, cut to the
// screen's shape, starts a whole number of texels in from each edge.
TEST(MenuLandscape, CoversEachScreenTexelForPixel) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{1280, 720}, Case{1281, 720}, Case{2400, 1080}, Case{2401, 1081},
                 Case{720, 1280}, Case{1440, 720}, Case{1, 1}, Case{915, 412}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto [w, h] = menuLandscapeSize(c.width, c.height);
    EXPECT_GE(w, c.width);
    EXPECT_GE(h, c.height);
    EXPECT_EQ((w - c.width) % 2, 0);
    EXPECT_EQ((h - c.height) % 2, 0);
    EXPECT_LE(std::abs(w - 2 * h), 2) << "twice as wide as high";
    EXPECT_TRUE(w == c.width || h == c.height) << "no larger than it must be";
  }
  // Larger screens stretch the largest picture.
  EXPECT_EQ(menuLandscapeSize(3840, 2160),
            std::make_pair(kMenuLandscapeMostWide, kMenuLandscapeMostWide / 2));
  EXPECT_EQ(menuLandscapeSize(0, -5), menuLandscapeSize(1, 1));
}

TEST(MenuLandscape, IsPaintedAtThatSizeAndHidesTheScreenBelow) {
  auto t = menuLandscapeTexture(1280, 720);
  EXPECT_EQ(t->width(), 1440);
  EXPECT_EQ(t->height(), 720);
  EXPECT_TRUE(t->opaque());
  auto again = menuLandscapeTexture(720, 1280);
  EXPECT_EQ(std::make_pair(again->width(), again->height()), menuLandscapeSize(720, 1280));
}

}  // namespace
}  // namespace dv
