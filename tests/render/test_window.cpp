#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/screen.h"
#include "tests/render/test_scene.h"

namespace dv {
namespace {

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST(DisplayEvents, ThePumpHandsEveryEventOnAndF3SwitchesTheStatistics) {
  World world;
  Display& display = test::openHeadless(world, 160, 90);
  ASSERT_TRUE(display.hasRenderer());
  std::vector<uint32_t> seen;
  int id = display.addEventHandler([&](const SDL_Event& e) { seen.push_back(e.type); });
  pushKey(SDLK_F3);
  world.step(1.0f / 60);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), SDL_KEYDOWN), 1);
  EXPECT_TRUE(display.statsOverlay().visible);
  pushKey(SDLK_F3);
  world.step(1.0f / 60);
  EXPECT_FALSE(display.statsOverlay().visible);

  display.removeEventHandler(id);
  seen.clear();
  EXPECT_FALSE(display.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  world.step(1.0f / 60);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(display.quitRequested());
}

// Needs an X server: run under xvfb-run (CTest does when it has one).
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  }
  // A 320x180 window on `world` at `quality`; null when it does not open.
  static Display* openWindow(World& world, Quality quality = Quality::Auto, bool gles = false) {
    Display& display = world.service<Display>();
    DisplayOptions o;
    o.width = 320;
    o.height = 180;
    o.quality = quality;
    o.gles = gles;
    return display.open(o) ? &display : nullptr;
  }
};

TEST_F(WindowTest, OpensDrawsEveryFrameAndFollowsResizes) {
  World world;
  Display* window = openWindow(world);
  ASSERT_TRUE(window);
  Display& display = *window;
  EXPECT_FALSE(display.headless());
  EXPECT_EQ(Screen::width, 320);
  test::buildBoxScene(world);
  display.statsOverlay().visible = true;
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  // Shadow, sky, ground, box, and the statistics in one batch of quads.
  EXPECT_EQ(display.stats().drawCalls, 5);
  EXPECT_GT(display.stats().frameMs, 0);

  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 240);
  for (int i = 0; i < 100 && Screen::width != 400; ++i) {
    SDL_Delay(10);
    world.step(1.0f / 60);
  }
  EXPECT_EQ(Screen::width, 400);
  EXPECT_EQ(Screen::height, 240);
  auto img = display.renderToImage();
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 400);

  display.setFullscreen(true);
  for (int i = 0; i < 100 && Screen::width == 400; ++i) {
    SDL_Delay(10);
    world.step(1.0f / 60);
  }
  EXPECT_TRUE(display.fullscreen());
  EXPECT_GT(Screen::width, 400);
}

TEST_F(WindowTest, AFixedQualityHoldsAndEachFrameIsTimed) {
  World world;
  Display* window = openWindow(world, Quality::Low);
  ASSERT_TRUE(window);
  Display& display = *window;
  test::buildBoxScene(world);
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  EXPECT_STREQ(display.level().name, "low");
  EXPECT_STREQ(display.stats().quality, "low");
  EXPECT_GT(display.stats().presentMs, 0);
  EXPECT_EQ(display.stats().gpu(GpuPass::Present), display.stats().presentMs);
  if (display.gpuTimer().available()) {
    EXPECT_TRUE(display.stats().gpuTimed);
    EXPECT_GT(display.stats().gpu(GpuPass::Resolve), 0);  // the smaller view, stretched
  }
}

// The window has no alpha, as a web page's canvas: on GL ES the multisampled view cannot be
// resolved straight onto it. Every quality draws its frames without a GL error, on either GL.
TEST_F(WindowTest, EveryQualityDrawsIntoTheWindowWithoutGlErrors) {
  for (bool gles : {false, true}) {
    for (Quality quality : {Quality::Low, Quality::Medium, Quality::High}) {
      SCOPED_TRACE(std::string(gles ? "GL ES, " : "GL, ") + qualityName(quality));
      World world;
      Display* window = openWindow(world, quality, gles);
      ASSERT_TRUE(window);
      ASSERT_EQ(window->gles(), gles);
      test::buildBoxScene(world);
      for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
      EXPECT_EQ(window->stats().screenCameras, 1);
      EXPECT_EQ(window->glErrors(), 0);
    }
  }
}

// Auto judges the frames that draw a 3D view: a screen of UI alone, however cheap, does not
// raise the level that the next view would start at.
TEST_F(WindowTest, AutoLeavesTheLevelAloneWhileNoViewIsDrawn) {
  World world;
  Display* window = openWindow(world, Quality::Low);
  ASSERT_TRUE(window);
  Display& display = *window;
  display.setQuality(Quality::Auto);  // from the level it is at
  // Twice the frames in which cheap frames would raise it a level.
  int frames =
      2 * (AutoQuality::kSettleFrames + AutoQuality::kRaiseWindows * AutoQuality::kWindowFrames);
  for (int i = 0; i < frames; ++i) world.step(1.0f / 60);
  EXPECT_STREQ(display.level().name, "low");
}

}  // namespace
}  // namespace dv
