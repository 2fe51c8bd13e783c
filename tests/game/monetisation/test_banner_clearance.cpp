/*
 * Checks that a control on the bottom edge is lifted when the banner slot would cover it and
 * otherwise stays where its layout put it. Each case sets the static screen size first, then
 * builds the world, runs two frames and compares the control's screen rectangle with the slot.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_layout.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_builder.h"
#include "game/monetisation/banner_clearance.h"
#include "tests/game/monetisation/ads_test_world.h"

namespace dv::game {
namespace {

// Keeps the screen size a test sets from leaking into the next test.
struct ScreenSize {
  // The current size is read at construction and written back by the destructor, so the object
  // must be created before the test changes Screen.
  int width = Screen::width, height = Screen::height;
  ~ScreenSize() {
    Screen::width = width;
    Screen::height = height;
  }
};

// A 200-unit pad on the bottom edge, 240 units in from the right, as the brake pad stands.
LayoutRect& brakePad(World& world) {
  LayoutRect* rect = nullptr;
  world.build([&] {
    SceneObject& canvas = ui::canvas(world, "Canvas", 0).object();
    SceneObject& o = world.createObject("Brake", &canvas);
    rect = &o.addBehaviour<LayoutRect>(Layout::at({1, 0}, {-240, 0}, {200, 200}));
    o.addBehaviour<BannerClearance>();
  });
  return *rect;
}

TEST(BannerClearance, StandsClearOfTheBannerSlotOnlyWhereTheSlotWouldCoverIt) {
  ScreenSize saved;
  struct Case {
    int width, height;
    bool moves;
  } cases[] = {{1024, 768, true}, {2048, 1536, true}, {1280, 720, false}, {2400, 1080, false}};
  // The two 4:3 screens are narrow enough for the centred slot to reach the pad; on 16:9 and 20:9
  // the pad, anchored to the right edge, stands beside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::width = c.width;
    Screen::height = c.height;
    AdsTestWorld ads;
    ads.addManager();
    LayoutRect& rect = brakePad(ads.world);
    ads.frames(2);
    Rect slot = anchoredRect(ScreenAnchor::BottomCentre, kBannerUnits, c.width, c.height);
    EXPECT_FALSE(rect.screenRect().overlaps(slot));
    EXPECT_EQ(rect.anchoredPosition().y > 0, c.moves);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -240);
  }
}

TEST(BannerClearance, WithoutAnAdsManagerNothingMoves) {
  ScreenSize saved;
  // This size does move the pad in the test above, so only the missing manager can explain that it
  // stays.
  Screen::width = 1024;
  Screen::height = 768;
  World world;
  LayoutRect& rect = brakePad(world);
  for (int i = 0; i < 2; ++i) world.step(1.0f / 60);
  EXPECT_EQ(rect.anchoredPosition(), (Vec2{-240, 0}));
}

}  // namespace
}  // namespace dv::game
