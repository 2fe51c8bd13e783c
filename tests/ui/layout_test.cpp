/*
 * Checks that UI rectangles computed from anchors, pivots, offsets and scale land on the right
 * screen pixels at several screen sizes. Layouts are written in reference units for 1920 x 1080,
 * and the canvas multiplies them by one scale factor derived from the real size. The screen size
 * is global state, so tests set it before laying anything out and put 1280 x 720 back at the end.
 * Anchors count y upwards, while the resulting rectangles count it down from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_builder.h"

namespace dv {
namespace {

struct ScreenSize {
  int width, height;
};

class ScreenSizes : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    Screen::width = GetParam().width;
    Screen::height = GetParam().height;
  }
  void TearDown() override {
    Screen::width = 1280;
    Screen::height = 720;
  }
};

TEST(CanvasScale, IsTheGeometricMeanOfTheWidthAndHeightRatios) {
  const struct {
    int w, h;
    float scale;
  } cases[] = {
      {1920, 1080, 1},         {1280, 720, 2 / 3.f},    {3840, 2160, 2},
      {2400, 1080, 1.118034f}, {1024, 768, 0.6158403f}, {1080, 1920, 1},
  };
  // For 2400 x 1080 the ratios are 1.25 and 1, and the root of their product is 1.118034. Turning
  // the screen to 1080 x 1920 gives 0.5625 and 1.7778, whose product is 1 again.
  for (const auto& c : cases)
    EXPECT_NEAR(Canvas::scaleFor(c.w, c.h), c.scale, 1e-5) << c.w << "x" << c.h;
}

TEST_P(ScreenSizes, AnchorsLayAPanelOutTheSameRelativeWay) {
  const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
  const float s = Canvas::scaleFor(Screen::width, Screen::height);
  World world;
  SceneObject& hud = ui::canvas(world, "HUD").object();
  auto& panel = *ui::panel(hud, "Panel", Layout::at({0.5f, 0.5f}, {0, 0}, {800, 500}))
                     .object()
                     .get<LayoutRect>();
  // The fields are lower anchor, upper anchor, pivot, offset and size. With the pivot on its
  // bottom edge, the button's offset of 24 is the gap below it.
  auto& ok =
      *ui::group(panel.object(), "OK", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {300, 110}})
           .get<LayoutRect>();
  auto& bar = *ui::group(hud, "Bar", {{0.1f, 0.8f}, {0.9f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                   .get<LayoutRect>();
  auto& pause = *ui::group(hud, "Pause", Layout::at({1, 1}, {0, 0}, {110, 110}).inSafeArea())
                     .get<LayoutRect>();

  // Centred and scaled, keeping its shape.
  Rect p = panel.screenRect();
  EXPECT_NEAR(p.center().x, W / 2, 0.01);
  EXPECT_NEAR(p.center().y, H / 2, 0.01);
  EXPECT_NEAR(p.width, 800 * s, 0.01);
  EXPECT_NEAR(p.height, 500 * s, 0.01);

  // A child sits at its anchor in the panel: 24 reference pixels up from the bottom edge.
  Rect o = ok.screenRect();
  EXPECT_NEAR(o.center().x, W / 2, 0.01);
  EXPECT_NEAR(o.yMax(), p.yMax() - 24 * s, 0.01);
  EXPECT_NEAR(o.height, 110 * s, 0.01);

  // Stretched anchors cover the same fractions of any screen.
  Rect b = bar.screenRect();
  EXPECT_NEAR(b.x / W, 0.1, 1e-4);
  EXPECT_NEAR(b.width / W, 0.8, 1e-4);
  // The upper anchor at 0.9 of the height, counted from the bottom, puts the top edge at 0.1 from
  // the top.
  EXPECT_NEAR(b.y / H, 0.1, 1e-4);
  EXPECT_NEAR(b.height / H, 0.1, 1e-4);

  // The corner button stays in the corner of the safe area (4% of the height in).
  Rect c = pause.screenRect();
  EXPECT_NEAR(c.xMax(), W - 0.04f * H, 0.01);
  EXPECT_NEAR(c.y, 0.04f * H, 0.01);
  EXPECT_NEAR(c.width, 110 * s, 0.01);
}

INSTANTIATE_TEST_SUITE_P(PhoneTabletMonitor, ScreenSizes,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080},
                                           ScreenSize{1024, 768}),
                         [](const auto& info) {
                           // Names each case by its size, such as 1280x720, so a failure shows the
                           // screen it happened on.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(LayoutRect, LocalScaleScalesTheElementAndItsChildrenAboutItsPivot) {
  Screen::width = 1920;
  Screen::height = 1080;
  World world;
  SceneObject& hud = ui::canvas(world, "HUD").object();
  SceneObject& panel = ui::group(hud, "Panel", Layout::at({0.5f, 0.5f}, {0, 0}, {400, 200}));
  SceneObject& corner = ui::group(panel, "Corner", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}});
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  Rect p = panel.get<LayoutRect>()->screenRect();
  // Half of 400 x 200 about the centre (960, 540) starts at 960 - 100 = 860 and 540 - 50 = 490.
  EXPECT_EQ(p, (Rect{860, 490, 200, 100}));
  // The corner's pivot is the panel's bottom left, at y 590. Its height shrinks with the parent
  // from 50 to 25, so its top is at 565.
  EXPECT_EQ(corner.get<LayoutRect>()->screenRect(), (Rect{860, 565, 50, 25}));
  Screen::width = 1280;
  Screen::height = 720;
}

TEST(LayoutRect, StretchedAnchorsWithAnInsetFollowTheParent) {
  Screen::width = 1920;
  Screen::height = 1080;
  World world;
  SceneObject& hud = ui::canvas(world, "HUD").object();
  // Anchored to the top left corner, so the negative y offset moves the panel down from the top
  // edge.
  SceneObject& panel = ui::group(hud, "Panel", Layout::at({0, 1}, {100, -100}, {600, 400}));
  SceneObject& inner = ui::group(panel, "Inner", Layout::fill(20));
  EXPECT_EQ(panel.get<LayoutRect>()->screenRect(), (Rect{100, 100, 600, 400}));
  // An inset of 20 on each side takes 40 off both dimensions: 600 - 40 = 560 and 400 - 40 = 360.
  EXPECT_EQ(inner.get<LayoutRect>()->screenRect(), (Rect{120, 120, 560, 360}));
  Screen::width = 1280;
  Screen::height = 720;
}

}  // namespace
}  // namespace dv
