/*
 * Checks a panel that slides in from the left and a camera that keeps its distance from a target.
 * The slide is followed frame by frame through the gap still to cover. The camera cases feed
 * pointer events into Input, which CameraHolder reads on the next world step, so an event has no
 * effect until the world is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_rect.h"
#include "game/setpieces/camera_holder.h"
#include "game/setpieces/ui_slide_in.h"

namespace dv::game {
namespace {

TEST(SlideIn, FromTheLeftStartsAScreenAwayEasesInAndIgnoresClose) {
  World world;
  auto& panel = world.createObject("panel");
  auto& rect = panel.addBehaviour<LayoutRect>(Layout::at({0.5f, 0.5f}, {100, 50}, {400, 300}));
  auto& slide = panel.addBehaviour<UI_SlideIn>();
  slide.slideType = UI_SlideIn::SlideType::FromLeft;
  slide.smooth = 0.2f;
  slide.OpenWindow();
  // With a screen 1280 wide the panel starts at 100 - 1280 = -1180.
  EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 100.0f - Screen::width);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50.0f);
  float previousGap = Screen::width;
  for (int i = 0; i < 10; ++i) {
    world.step(1.0f / 60);
    float gap = 100 - rect.anchoredPosition().x;
    EXPECT_LT(gap, previousGap);
    // Each frame covers the same fraction of what is left: 3t^2 - 2t^3 at t = 0.2.
    EXPECT_NEAR(gap, previousGap * (1 - 0.104f), 0.05f);
    previousGap = gap;
  }
  // After ten frames about a third of the gap is left, so the panel is still moving when the close
  // is asked for; it must carry on to 100.
  slide.CloseWindow();
  for (int i = 0; i < 200; ++i) world.step(1.0f / 60);
  EXPECT_NEAR(rect.anchoredPosition().x, 100.0f, 0.01f);
  EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 50.0f);
}

struct HolderTest : ::testing::Test {
  World world;
  Input& input = world.service<Input>();
  SceneObject& target = world.createObject("target");
  SceneObject& camera = world.createObject("camera");
  CameraHolder& holder = camera.addBehaviour<CameraHolder>();
  Vec2 pointer;
  void SetUp() override { holder.Holder = &target; }
  // Keeps the last position so that the event's delta agrees with the move; events injected
  // without it would leave pointer out of date.
  void moveTo(Vec2 to) {
    InputEvent e = InputEvent::mouse(InputEvent::Type::MouseMove, to);
    e.delta = to - pointer;
    pointer = to;
    input.inject(e);
  }
};

TEST_F(HolderTest, DistanceNeverStartsBelowTwo) {
  holder.currDistance = 0.5f;
  world.step(1.0f / 60);
  EXPECT_FLOAT_EQ(holder.currDistance, 2.0f);
  EXPECT_NEAR(distance(camera.transform().position(), target.transform().position()), 2.0f, 1e-4f);
}

TEST_F(HolderTest, DragInTheReservedCornerNeitherTurnsNorZooms) {
  world.step(1.0f / 60);
  float yaw = holder.x;
  Vec3 placed = camera.transform().position();
  moveTo({100, 100});
  input.inject(InputEvent::mouse(InputEvent::Type::MouseDown, {100, 100}));
  world.step(1.0f / 60);
  // A new distance would move the camera at the next update, so an unchanged position shows that
  // the whole update is skipped in the corner.
  holder.currDistance = 8;
  moveTo({140, 120});
  world.step(1.0f / 60);
  EXPECT_FLOAT_EQ(holder.x, yaw);
  EXPECT_EQ(camera.transform().position(), placed);

  // The same drag in the open turns the camera.
  moveTo({900, 500});
  world.step(1.0f / 60);
  moveTo({960, 500});
  world.step(1.0f / 60);
  EXPECT_NE(holder.x, yaw);
  EXPECT_NEAR(distance(camera.transform().position(), target.transform().position()), 8.0f, 1e-3f);
}

}  // namespace
}  // namespace dv::game
