#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/auto_quality.h"
#include "engine/render/render_quality.h"

namespace dv {
namespace {

// `frames` frames of one cost.
struct Stretch {
  float costMs;
  int frames;
};

struct AutoCase {
  const char* name;
  int start;
  // Played in order into one AutoQuality, so a later stretch meets the state left by the earlier
  // ones.
  std::vector<Stretch> frames;
  int expected;
};

int run(const AutoCase& c) {
  AutoQuality q(kQualityLevelCount, c.start);
  for (const Stretch& s : c.frames)
    for (int i = 0; i < s.frames; ++i) q.frame(s.costMs);
  return q.level();
}

// In {40, 23}, 10 frames settle and the other 13 last 520 ms, just over one window, so the level
// drops once, from 3 to 2. After that, 900 frames of 3 ms (2.7 s) are too few to win level 3 back,
// while 3000 (9 s) are enough.
TEST(AutoQuality, SettlesWhereFramesFit) {
  // The first 10 frames settle; 13 frames of 40 ms make one half-second window.
  const std::vector<AutoCase> cases = {
      {"slow frames step down to the lowest and stay", 3, {{40, 600}}, 0},
      {"frames within the budget keep the level", 3, {{12, 1800}}, 3},
      {"frames with some room but not twice over keep it", 1, {{9, 1800}}, 1},
      {"frames with room for twice over climb to the top", 0, {{3, 1800}}, 3},
      {"one slow window costs one level", 3, {{40, 23}, {10, 120}}, 2},
      {"shaders compiling on the first frames do not count", 3, {{900, 10}, {10, 300}}, 3},
      {"a level found too slow is not retried soon", 3, {{40, 23}, {3, 900}}, 2},
      {"but it is tried again later", 3, {{40, 23}, {3, 3000}}, 3},
      {"costs that are not numbers count for nothing", 3, {{NAN, 300}, {-1, 300}}, 3},
  };
  for (const AutoCase& c : cases) EXPECT_EQ(run(c), c.expected) << c.name;
}

TEST(AutoQuality, ChangesOnlyAtTheEndOfAWindowAndSaysSo) {
  AutoQuality q(kQualityLevelCount, 3);
  int changes = 0, frames = 0;
  // The cap of 600 frames ends the loop if the level never drops.
  while (q.level() == 3 && frames < 600) {
    changes += q.frame(50) ? 1 : 0;
    ++frames;
  }
  EXPECT_EQ(q.level(), 2);
  EXPECT_EQ(changes, 1);
  // The settling frames, then half a second of 50 ms frames.
  EXPECT_EQ(frames, AutoQuality::kSettleFrames + 10);
}

TEST(AutoQuality, FrameCostCountsWhatQualityCanGiveBack) {
  struct CostCase {
    const char* name;
    FrameTimes times;
    float expected;
  };
  // draw, present, interval, GPU (negative: not known), swap waits for the refresh, error read
  const std::vector<CostCase> cases = {
      {"known GPU time behind a waiting swap", {2, 14, 16.7f, 9, true}, 9},
      {"issuing the drawing took longer than the GPU", {11, 5, 16.7f, 4, true}, 11},
      {"a swap that does not wait finishes the GPU's work", {2, 12, 14, 9, false}, 14},
      {"a browser frame that kept up with the screen", {1.5f, 0, 16.7f, -1, true}, 1.5f},
      {"a browser frame that missed the refresh", {1.5f, 0, 50, -1, true}, 50},
      {"a waiting swap is not the frame's cost", {3, 13.7f, 16.7f, -1, true}, 3},
      {"a swap that does not wait, untimed", {4, 10, 16, -1, false}, 14},
      {"untimed frames far apart, whatever the swap", {4, 10, 40, -1, false}, 40},
      {"a browser's GL took the frame in late though it kept up",
       {0.5f, 0, 16.7f, -1, true, 12},
       12.5f},
      {"a desktop GL answers its error read at once", {3, 13.7f, 16.7f, -1, true, 0.1f}, 3.1f},
      {"with the GPU's time known the error read does not count", {2, 14, 16.7f, 9, true, 6}, 9},
  };
  for (const CostCase& c : cases) EXPECT_FLOAT_EQ(frameCost(c.times), c.expected) << c.name;
}

TEST(AutoQuality, ABrowserGpuTooSlowForHighStepsDown) {
  // Frames 50 ms apart though drawing them takes 2 ms of the page's time.
  AutoQuality q(kQualityLevelCount, kHighestLevel);
  // Each cost comes out as 50, the interval, not the 2 ms of drawing, so windows of 10 frames keep
  // pushing the level down to 0.
  for (int i = 0; i < 200; ++i) q.frame(frameCost({2, 0, 50, -1, true}));
  EXPECT_EQ(q.level(), 0);
}

// A page in Chromium's software WebGL, which has no timer queries, from its frames' figures
// there: on time at a small canvas but for an occasional late frame, its own work grows with
// the level; at a large canvas frames come 35 to 60 ms apart, the work as long.
struct RecordedPage {
  bool large = false;
  int frame = 0;
  FrameTimes next(int level) {
    static const float kLargeMs[] = {36, 38, 41, 44, 46, 50, 42, 39, 57, 45};
    static const float kIntervalMs[] = {16.6f, 17.1f, 16.3f, 16.8f, 16.5f,
                                        16.9f, 16.7f, 16.4f, 29.0f, 16.6f};
    // Error read per level, ms, in turn: lowest, low, medium, high.
    static const float kWorkMs[4][5] = {{3.9f, 4.6f, 5.1f, 4.2f, 4.8f},
                                        {5.4f, 6.0f, 6.3f, 5.8f, 6.1f},
                                        {8.4f, 9.2f, 10.1f, 8.9f, 9.6f},
                                        {15, 19, 24, 17, 21}};
    int i = frame++;
    if (large) return {0.5f, 0, kLargeMs[i % 10], -1, true, kLargeMs[(i + 3) % 10] - 2};
    return {0.5f, 0, kIntervalMs[i % 10], -1, true, kWorkMs[level][i % 5]};
  }
};

TEST(AutoQuality, InABrowserClimbsAsFarAsTheFramesOwnWorkLeavesRoom) {
  RecordedPage page;
  page.large = true;
  AutoQuality q(kQualityLevelCount, kHighestLevel);
  for (int i = 0; i < 300; ++i) q.frame(frameCost(page.next(q.level())));
  EXPECT_EQ(q.level(), 0) << "a large canvas is too slow at every level";
  // The canvas shrinks: the display judges every level afresh, from the one it is at.
  page.large = false;
  q = AutoQuality(kQualityLevelCount, q.level());
  for (int frames = 0; q.level() < 2 && frames < 600; ++frames)
    q.frame(frameCost(page.next(q.level())));
  EXPECT_EQ(q.level(), 2) << "medium, within 10 s of frames";
  // Medium's work leaves no room for high, which costs about twice as much.
  for (int i = 0; i < 3600; ++i) q.frame(frameCost(page.next(q.level())));
  EXPECT_EQ(q.level(), 2);
}

TEST(AutoQuality, ABrowserFrameOnTimeWithLittleRoomDoesNotClimb) {
  AutoQuality q(kQualityLevelCount, 1);
  for (int i = 0; i < 1800; ++i) q.frame(frameCost({0.5f, 0, 16.7f, -1, true, 9}));
  EXPECT_EQ(q.level(), 1);
}

TEST(Quality, NamesReadBackAndFixedQualitiesHaveTheirLevels) {
  for (Quality q : {Quality::Auto, Quality::Lowest, Quality::Low, Quality::Medium, Quality::High})
    EXPECT_EQ(parseQuality(qualityName(q)), q);
  EXPECT_FALSE(parseQuality("ultra"));
  EXPECT_FALSE(parseQuality(""));
  EXPECT_STREQ(kQualityLevels[qualityLevelIndex(Quality::Lowest)].name, "lowest");
  EXPECT_STREQ(kQualityLevels[qualityLevelIndex(Quality::Low)].name, "low");
  EXPECT_STREQ(kQualityLevels[qualityLevelIndex(Quality::Medium)].name, "medium");
  EXPECT_STREQ(kQualityLevels[qualityLevelIndex(Quality::High)].name, "high");
  // High is the full look: multisampled, full scale, the big shadow map and the wide filter.
  const QualityLevel& high = kQualityLevels[kHighestLevel];
  EXPECT_EQ(high.samples, 4);
  EXPECT_EQ(high.renderScale, 1.0f);
  EXPECT_EQ(high.shadowMapSize, 2048);
  EXPECT_EQ(high.shadowTaps, 9);
}

}  // namespace
}  // namespace dv
