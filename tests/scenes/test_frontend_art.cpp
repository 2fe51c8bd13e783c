#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "scenes/frontend_art.h"
#include "scenes/menu_backdrop.h"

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

// A phone turned under the menu: the backdrop is painted again for the new shape and shows a
// part of it of the screen's own shape, not the old one stretched.
TEST(MenuBackdrop, FollowsTheScreensShape) {
  World world;
  Image& image =
      ui::image(ui::canvas(world, "Menu").object(), "Backdrop", Layout::fill(), Color{1, 1, 1, 1});
  image.object().addBehaviour<MenuBackdrop>().image = &image;
  for (auto [w, h] : {std::pair{412, 915}, std::pair{1830, 824}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::width = w;
    Screen::height = h;
    world.step(1.0f / 60);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(std::make_pair(image.sprite->width(), image.sprite->height()),
              menuLandscapeSize(w, h));
    const float shown =
        image.uv.width * image.sprite->width() / (image.uv.height * image.sprite->height());
    EXPECT_NEAR(shown, static_cast<float>(w) / h, 0.01f);
  }
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace dv
