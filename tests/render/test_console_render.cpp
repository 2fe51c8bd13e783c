#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "app/console_render.h"
#include "tests/render/test_scene.h"

namespace dv {
namespace {

struct Host : ConsoleHost {
  World world_;
  World& world() override { return world_; }
  void runFrame() override { world_.step(1.0f / 60); }
};

class ScreenshotCommand : public ::testing::Test {
 protected:
  std::string run(const std::string& line) {
    out_.str("");
    console_.execute(line);
    return out_.str();
  }
  Host host_;
  std::ostringstream out_;
  Console console_{host_, out_};
};

TEST_F(ScreenshotCommand, WritesThePictureOfTheCurrentFrame) {
  test::openHeadless(host_.world(), 320, 200);
  test::buildBoxScene(host_.world());
  addRenderCommands(console_);
  run("frames 2");
  std::string path = ::testing::TempDir() + "console_shot.png";
  EXPECT_EQ(run("screenshot " + path), "");
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // Sky at the top, grass at the bottom.
  const unsigned char* sky = pixels + (2 * w + 160) * 4;
  const unsigned char* grass = pixels + ((h - 3) * w + 160) * 4;
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_GT(grass[1], grass[2]);
  stbi_image_free(pixels);
  EXPECT_EQ(run("print render.drawCalls"), "render.drawCalls = 4\n");
  EXPECT_EQ(run("print render.triangles"), "render.triangles = 27\n");
}

TEST_F(ScreenshotCommand, AnswersErrorsInOneLine) {
  test::openHeadless(host_.world(), 64, 64);
  addRenderCommands(console_);
  EXPECT_EQ(run("screenshot"), "error: screenshot needs one file name\n");
  EXPECT_EQ(run("screenshot /no/such/folder/shot.png"),
            "error: cannot write /no/such/folder/shot.png\n");
  EXPECT_EQ(run("print render.frames"),
            "error: render has drawCalls, triangles and screenCameras, not frames\n");
}

TEST_F(ScreenshotCommand, WithoutARendererSaysSo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  test::openHeadless(host_.world(), 64, 64);
  unsetenv("SDL_VIDEODRIVER");
  addRenderCommands(console_);
  EXPECT_EQ(run("screenshot " + ::testing::TempDir() + "none.png"), "error: no renderer\n");
}

}  // namespace
}  // namespace dv
