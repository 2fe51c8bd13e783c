/*
 * Sends command lines to a console whose host is a headless world, and compares each answer with
 * its exact text. The tests open a headless display in that world first, then register the render
 * commands, then run lines such as `screenshot` or `print render.quality`. What a screenshot
 * leaves behind is checked on disk as well: the PNG is decoded again, or its folder is listed
 * after a write that had to fail.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Steps the world by a fixed 1/60 s, not by a clock, so frames advance alike on a slow and a fast
// machine.
struct Host : ConsoleHost {
  World world_;
  World& world() override { return world_; }
  void runFrame() override { world_.step(1.0f / 60); }
};

class ScreenshotCommand : public ::testing::Test {
 protected:
  // Empties the stream first, so the result is this command's answer alone; an empty string means
  // it had nothing to say.
  std::string run(const std::string& line) {
    out_.str("");
    console_.execute(line);
    return out_.str();
  }
  Host host_;
  std::ostringstream out_;
  // Declared last because it is built from the two members above, which must exist before it and
  // outlive it.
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
  // The 4 asks for RGBA whatever the file holds, which the offsets below rely on.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  // Sky at the top, grass at the bottom.
  const unsigned char* sky = pixels + (2 * w + 160) * 4;
  // Row 197, column 160: (197 * 320 + 160) * 4 = byte 252800.
  const unsigned char* grass = pixels + ((h - 3) * w + 160) * 4;
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_GT(grass[1], grass[2]);
  stbi_image_free(pixels);
  EXPECT_EQ(run("print render.drawCalls"), "render.drawCalls = 4\n");
  // 12 for the box's shadow, 1 for the sky, 2 for the ground and 12 for the box.
  EXPECT_EQ(run("print render.triangles"), "render.triangles = 27\n");
  EXPECT_EQ(run("print render.glErrors"), "render.glErrors = 0\n");
}

TEST_F(ScreenshotCommand, QualityAndGpuTimesPerPass) {
  Display& display = test::openHeadless(host_.world(), 160, 100);
  test::buildBoxScene(host_.world());
  addRenderCommands(console_);
  EXPECT_EQ(run("print render.quality"), "render.quality = high\n");
  EXPECT_EQ(run("set render.quality low"), "");
  EXPECT_EQ(run("print render.quality"), "render.quality = low\n");
  EXPECT_EQ(run("print render.level"), "render.level = low\n");
  EXPECT_EQ(run("print render.scale"), "render.scale = 0.75\n");
  if (!display.gpuTimer().available()) GTEST_SKIP() << "no timer queries on this GL";
  // Set before the screenshot, so that its passes are waited for and their times can be read right
  // after it.
  EXPECT_EQ(run("set render.gpu.sync true"), "");
  EXPECT_EQ(run("screenshot " + ::testing::TempDir() + "timed.png"), "");
  for (const char* pass : {"shadow", "opaque", "ui", "resolve"}) {
    double ms = -1;
    std::string line = run(std::string("print render.gpu.") + pass);
    // `%*[a-z]` skips the pass name without counting it, so 1 means the number was read; an error
    // answer gives 0.
    ASSERT_EQ(std::sscanf(line.c_str(), "render.gpu.%*[a-z] = %lf", &ms), 1) << line;
    EXPECT_GT(ms, 0) << pass;
  }
  EXPECT_EQ(run("print render.gpu.transparent"), "render.gpu.transparent = 0\n");
}

TEST_F(ScreenshotCommand, AnswersErrorsInOneLine) {
  test::openHeadless(host_.world(), 64, 64);
  addRenderCommands(console_);
  EXPECT_EQ(run("screenshot"), "error: screenshot needs one file name\n");
  EXPECT_EQ(run("screenshot \"\""), "error: screenshot needs one file name\n");
  EXPECT_EQ(run("screenshot /no/such/folder/shot.png"),
            "error: cannot write /no/such/folder/shot.png (No such file or directory)\n");
  EXPECT_EQ(run("print render.frames"),
            "error: render has drawCalls, triangles, screenCameras, quality, level, scale, cost, "
            "statsOverlay, glErrors and gpu, not frames\n");
  EXPECT_EQ(run("print render.gpu.sky"),
            "error: render.gpu has shadow, opaque, transparent, ui, resolve, present and sync, not "
            "sky\n");
  EXPECT_EQ(run("set render.quality ultra"), "error: cannot write ultra to render.quality\n");
  // `low` is a valid level name, so it is the writing that is refused here, not the value as with
  // `ultra`.
  EXPECT_EQ(run("set render.level low"), "error: render.level cannot be written\n");
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename());
  // A directory iterator gives no fixed order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ScreenshotCommand, AFailedWriteSaysErrorAndLeavesNoFile) {
  test::openHeadless(host_.world(), 320, 200);
  test::buildBoxScene(host_.world());
  addRenderCommands(console_);
  run("frames 1");
  const std::filesystem::path dir = ::testing::TempDir() + "shots_" + std::to_string(getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "a_folder");
  const std::string shot = (dir / "shot.png").string();

  // A full disk, as a file size limit makes it: every write past 100 bytes fails.
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  // Only the soft limit is lowered; a process may raise that back to its hard limit without
  // privileges.
  small.rlim_cur = 100;
  // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, the write fails
  // with EFBIG instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  // Checked only after the limit is restored, as it binds the whole process, including test output
  // sent to a file.
  const std::string full = run("screenshot " + shot);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(full, "error: cannot write " + shot + " (File too large)\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"a_folder"});

  const std::string folder = (dir / "a_folder").string();
  EXPECT_EQ(run("screenshot " + folder), "error: cannot write " + folder + " (is a folder)\n");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"a_folder"});

  // A good write replaces an older file whole.
  EXPECT_EQ(run("screenshot " + shot), "");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"a_folder", "shot.png"}));
  // Shows that the picture really exceeds the 100 bytes allowed earlier.
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  std::filesystem::remove_all(dir);
}

TEST_F(ScreenshotCommand, WithoutARendererSaysSo) {
  // SDL reads this when its video starts, so it is set before opening and removed afterwards to
  // spare later tests in this process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  test::openHeadless(host_.world(), 64, 64);
  unsetenv("SDL_VIDEODRIVER");
  addRenderCommands(console_);
  EXPECT_EQ(run("screenshot " + ::testing::TempDir() + "none.png"), "error: no renderer\n");
}

}  // namespace
}  // namespace dv
