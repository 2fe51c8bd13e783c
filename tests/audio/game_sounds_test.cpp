#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/synth.h"
#include "scenes/sounds.h"

namespace dv {
namespace {

using synth::dbToGain;

float peakOf(const AudioClip& c) {
  return synth::peak(c.samples);
}

// The largest step between neighbouring frames of one channel; `seam` gets the step from the
// last frame back to the first.
float largestStep(const AudioClip& c, int channel, float& seam) {
  const size_t n = c.frames();
  auto at = [&](size_t i) { return c.samples[i * c.channels + channel]; };
  float inside = 0;
  for (size_t i = 1; i < n; ++i) inside = std::max(inside, std::fabs(at(i) - at(i - 1)));
  seam = std::fabs(at(0) - at(n - 1));
  return inside;
}

struct Expectation {
  const char* name;
  float peakDb;
  bool loop;
};

const Expectation kSounds[] = {
    {"ClickSound", -6, false},  {"CountdownTick", -6, false}, {"LevelComplete", -6, false},
    {"LevelFailed", -6, false}, {"Moo", -6, false},           {"Coin", -6, false},
    {"EngineLoop", -8, true},   {"MachineHum", -10, true},    {"Birds", -20, true},
    {"Wind", -22, true},        {"Ambience", -20, true},      {"MenuMusic", -16, true},
    {"GarageMusic", -16, true}, {"LevelMusic", -16, true},
};

TEST(GameSounds, EverySoundIsMadeAtItsLevelWithoutClipping) {
  std::set<std::string> listed;
  for (auto n : gameSoundNames()) listed.insert(std::string(n));
  EXPECT_EQ(listed.size(), std::size(kSounds));
  for (const auto& e : kSounds) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(listed.count(e.name));
    auto clip = gameSound(e.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 48000);
    EXPECT_GT(clip->frames(), 0u);
    EXPECT_NEAR(peakOf(*clip), dbToGain(e.peakDb), 0.001f);
    for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
  }
}

TEST(GameSounds, MusicSitsTenDecibelsUnderTheEffects) {
  EXPECT_NEAR(20 * std::log10(peakOf(*gameSound("ClickSound")) / peakOf(*gameSound("MenuMusic"))),
              10, 0.05);
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
  for (const auto& e : kSounds) {
    if (e.loop) continue;
    SCOPED_TRACE(e.name);
    auto clip = gameSound(e.name);
    for (int ch = 0; ch < clip->channels; ++ch) {
      EXPECT_LT(std::fabs(clip->samples[ch]), 0.01f);
      EXPECT_LT(std::fabs(clip->samples[clip->samples.size() - clip->channels + ch]), 0.01f);
    }
  }
}

TEST(GameSounds, LoopsJoinWithoutAJump) {
  for (const auto& e : kSounds) {
    if (!e.loop) continue;
    SCOPED_TRACE(e.name);
    auto clip = gameSound(e.name);
    for (int ch = 0; ch < clip->channels; ++ch) {
      float seam = 0;
      float inside = largestStep(*clip, ch, seam);
      EXPECT_LE(seam, inside);
    }
  }
}

TEST(GameSounds, ShortSoundsAreShortAndMusicLoopsAreLong) {
  EXPECT_LT(gameSound("ClickSound")->seconds(), 0.1);
  EXPECT_LT(gameSound("CountdownTick")->seconds(), gameSound("ClickSound")->seconds());
  EXPECT_GT(gameSound("LevelMusic")->seconds(), 15);
}

TEST(GameSounds, MadeOnceAndUnknownNamesHaveNone) {
  EXPECT_EQ(gameSound("Coin"), gameSound("Coin"));
  EXPECT_EQ(gameSound("coin"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(gameSound(""), nullptr);
}

}  // namespace
}  // namespace dv
