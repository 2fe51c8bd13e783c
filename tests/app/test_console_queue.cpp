#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/console_queue.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace dv {
namespace {

// The page's game: it draws a frame every browser frame whatever the console does, and the
// console may take no frame of its own.
struct LiveGame : ConsoleHost {
  World w;
  bool insideConsole = false;
  int framesFromConsole = 0;
  World& world() override { return w; }
  void runFrame() override {
    if (insideConsole) ++framesFromConsole;
    w.step(1.0f / 60);
  }
};

struct ConsoleQueueTest : ::testing::Test {
  LiveGame game;
  ConsoleQueue queue{game};
  int64_t answeredAt = -1;

  // One browser frame: the console's lines up to their next frame, then the game's frame.
  void browserFrame() {
    game.insideConsole = true;
    queue.beforeFrame();
    game.insideConsole = false;
    game.runFrame();
  }
  // Submits text and runs browser frames until its output comes back (or `limit` frames pass).
  std::optional<std::string> answer(const std::string& text, int limit = 1000) {
    std::optional<std::string> output;
    queue.submit(text, [&](std::string o) {
      output = std::move(o);
      answeredAt = Time::frameCount;
    });
    for (int i = 0; i < limit && !output; ++i) browserFrame();
    return output;
  }
};

TEST_F(ConsoleQueueTest, LinesThatWaitTakeTheGamesOwnFrames) {
  struct Case {
    const char* text;
    const char* output;
    int64_t frames;  // game frames before the answer
  };
  const Case cases[] = {
      {"print time.frameCount", "time.frameCount = 0\n", 0},
      {"frames 3\nprint time.frameCount", "time.frameCount = 3\n", 3},
      {"print time.frameCount\nframes 1\nframes 2\nprint time.frameCount",
       "time.frameCount = 0\ntime.frameCount = 3\n", 3},
      {"run 0.5\nprint time.real", "time.real = 0.5\n", 30},
      {"until time.frameCount >= 7\nprint time.frameCount", "time.frameCount = 7\n", 7},
      {"# only a comment\n\n", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Time::reset();
    auto output = answer(c.text);
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, c.output);
    EXPECT_EQ(answeredAt, c.frames);
  }
  EXPECT_EQ(game.framesFromConsole, 0);
}

TEST_F(ConsoleQueueTest, ErrorsAndFailuresComeBackInTheOutput) {
  auto output = answer("bogus\nexpect time.frameCount == -1\nuntil time.frameCount < 0 0.1\n");
  ASSERT_TRUE(output);
  EXPECT_EQ(
      output->rfind("error: unknown command bogus\nfail: time.frameCount = 0 (expected == -1)\n"
                    "error: timeout after 0.1 s waiting for time.frameCount < 0",
                    0),
      0u)
      << *output;
}

TEST_F(ConsoleQueueTest, BatchesRunInTurnEachWithItsOwnOutput) {
  std::optional<std::string> first, second;
  queue.submit("frames 5\nprint time.frameCount", [&](std::string o) { first = o; });
  queue.submit("print time.frameCount", [&](std::string o) { second = o; });
  for (int i = 0; i < 5; ++i) browserFrame();
  EXPECT_FALSE(first);
  browserFrame();
  EXPECT_EQ(first, "time.frameCount = 5\n");
  EXPECT_EQ(second, "time.frameCount = 5\n");
  EXPECT_TRUE(queue.idle());
}

TEST_F(ConsoleQueueTest, QuitEndsOnlyItsOwnBatch) {
  EXPECT_EQ(answer("print time.frameCount\nquit\nprint time.real\n"), "time.frameCount = 0\n");
  // The game drew one frame after the first answer.
  EXPECT_EQ(answer("frames 2\nprint time.frameCount"), "time.frameCount = 3\n");
}

TEST_F(ConsoleQueueTest, TextOverTheLimitIsRefusedWhole) {
  std::string text(ConsoleQueue::kMaxText - 6, ' ');
  text = "frames 1\n" + text;
  auto output = answer(text);
  ASSERT_TRUE(output);
  EXPECT_EQ(output->rfind("error: console text of 65539 bytes, over the limit of 65536", 0), 0u)
      << *output;
  EXPECT_TRUE(queue.idle());
}

}  // namespace
}  // namespace dv
