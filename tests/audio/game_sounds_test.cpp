/*
 * Checks the game's built-in sounds by name, measuring their samples instead of listening to them.
 * One table holds the peak level and loop flag wanted for each name, another the function that
 * designs it. The tests fetch clips through gameSound and compare them with those tables, then
 * look at the edges of one-shots and the joins of loops. Calling pcm() is what gets a clip's
 * samples made, so the tests that read it do the costly work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/synth.h"
#include "scenes/sound_designs.h"
#include "scenes/sounds.h"

namespace dv {
namespace {

using synth::dbToGain;

float peakOf(const AudioClip& c) {
  return synth::peak(c.pcm());
}

// The largest step between neighbouring frames of one channel; `seam` gets the step from the
// last frame back to the first.
float largestStep(const AudioClip& c, int channel, float& seam) {
  // Samples are interleaved, so frame i of a channel sits at i * channels + channel. The clip must
  // have at least one frame, or n - 1 would wrap around.
  const size_t n = c.frames();
  const std::vector<float>& pcm = c.pcm();
  auto at = [&](size_t i) { return pcm[i * c.channels + channel]; };
  float inside = 0;
  for (size_t i = 1; i < n; ++i) inside = std::max(inside, std::fabs(at(i) - at(i - 1)));
  seam = std::fabs(at(0) - at(n - 1));
  return inside;
}

// peakDb is relative to full scale: -6 is a peak of about 0.501, -16 about 0.158.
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
  // Equal sizes, together with every table name being found below, mean that both lists hold the
  // same names. A new sound therefore needs a row here and one in kDesigns.
  EXPECT_EQ(listed.size(), std::size(kSounds));
  for (const auto& e : kSounds) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(listed.count(e.name));
    auto clip = gameSound(e.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 48000);
    EXPECT_GT(clip->frames(), 0u);
    EXPECT_NEAR(peakOf(*clip), dbToGain(e.peakDb), 0.001f);
    for (float v : clip->pcm()) ASSERT_TRUE(std::isfinite(v));
  }
}

// A clip announces its length before it is made; what it then plays must be exactly what its
// design renders.
struct DesignCase {
  // A plain function pointer; the lambda for Ambience converts to one because it captures nothing.
  const char* name;
  AudioClip (*design)();
};

const DesignCase kDesigns[] = {
    {"ClickSound", sound_designs::click},
    {"CountdownTick", sound_designs::countdownTick},
    {"LevelComplete", sound_designs::levelComplete},
    {"LevelFailed", sound_designs::levelFailed},
    {"Moo", sound_designs::moo},
    {"Coin", sound_designs::coin},
    {"EngineLoop", sound_designs::engineLoop},
    {"MachineHum", sound_designs::machineHum},
    {"Birds", sound_designs::birds},
    {"Wind", sound_designs::wind},
    {"Ambience",
     [] { return sound_designs::ambience(sound_designs::birds(), sound_designs::wind()); }},
    {"MenuMusic", sound_designs::menuMusic},
    {"GarageMusic", sound_designs::garageMusic},
    {"LevelMusic", sound_designs::levelMusic},
};

TEST(GameSounds, EachClipAnnouncesWhatItsDesignRendersAndPlaysThoseSamples) {
  EXPECT_EQ(gameSoundNames().size(), std::size(kDesigns));
  for (const auto& d : kDesigns) {
    SCOPED_TRACE(d.name);
    // A second render, separate from the one inside gameSound. The exact comparison below thus
    // also requires the designs to give the same samples every time, so any noise in them must be
    // repeatable.
    const AudioClip direct = d.design();
    auto clip = gameSound(d.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), direct.frames());
    EXPECT_EQ(clip->channels, direct.channels);
    EXPECT_EQ(clip->sampleRate, direct.sampleRate);
    EXPECT_TRUE(clip->pcm() == direct.samples);
  }
}

TEST(GameSounds, MusicSitsTenDecibelsUnderTheEffects) {
  // Peaks of -6 and -16 dB are a ratio of about 3.16, and 20 * log10(3.16) is 10.
  EXPECT_NEAR(20 * std::log10(peakOf(*gameSound("ClickSound")) / peakOf(*gameSound("MenuMusic"))),
              10, 0.05);
}

TEST(GameSounds, OneShotsStartAndEndInSilence) {
  for (const auto& e : kSounds) {
    if (e.loop) continue;
    SCOPED_TRACE(e.name);
    auto clip = gameSound(e.name);
    for (int ch = 0; ch < clip->channels; ++ch) {
      const std::vector<float>& pcm = clip->pcm();
      EXPECT_LT(std::fabs(pcm[ch]), 0.01f);
      // Index of the last frame: with 200 stereo samples, 200 - 2 + ch gives 198 and 199. The 0.01
      // limit is 40 dB below full scale.
      EXPECT_LT(std::fabs(pcm[pcm.size() - clip->channels + ch]), 0.01f);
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
      // The step across the join may be as large as the steepest step already in the sound, which
      // the ear takes as part of the waveform. A larger one would click on each round.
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
  // Compares pointers, so both calls must return the very same clip and not an equal copy.
  EXPECT_EQ(gameSound("Coin"), gameSound("Coin"));
  EXPECT_EQ(gameSound("coin"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(gameSound(""), nullptr);
}

}  // namespace
}  // namespace dv
