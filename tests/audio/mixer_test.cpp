/*
 * Checks the mixer through real AudioSource objects in a World, reading the stereo samples it
 * writes. Constant clips turn volume, pause and fade into plain levels, while ramp clips show
 * which frame is being heard. Nothing sounds or moves until render() is called, so each test sets
 * up its sources and then steps time by an exact number of frames. Level changes are faded, so
 * tests render kSettled frames before reading a steady level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace dv {
namespace {

constexpr int kRate = AudioMixer::kDefaultRate;
// Frames for a fade to finish, with room to spare.
constexpr int kSettled = 512;

std::shared_ptr<const AudioClip> constantClip(float value, double seconds, int channels = 1) {
  auto c = std::make_shared<AudioClip>();
  c->channels = channels;
  // The frame count is rounded down before it is multiplied, so the clip always holds whole
  // frames.
  c->samples.assign(size_t(seconds * kRate) * channels, value);
  return c;
}

// Each frame holds its own index / 1e6, so the position can be read back from the output.
std::shared_ptr<const AudioClip> rampClip(double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->samples.resize(size_t(seconds * kRate));
  // Frame 4800, for example, holds 0.0048.
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = float(i) * 1e-6f;
  return c;
}

struct MixerTest : ::testing::Test {
  World world;
  // Bound to the world's own mixer, so it must be declared after world.
  AudioMixer& mixer = world.service<AudioSystem>().mixer();

  void SetUp() override {
    AudioListener::volume = 1;
    AudioListener::paused = false;
  }
  // The listener's settings are static and would otherwise leak into the next test.
  void TearDown() override { SetUp(); }

  AudioSource& source(std::shared_ptr<const AudioClip> clip, bool loop = true) {
    auto& s = world.createObject("Source").addBehaviour<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
  // Returns interleaved frames, left then right, so the left channel has the even indices.
  std::vector<float> render(int frames) {
    std::vector<float> out(2 * size_t(frames));
    mixer.render(out.data(), frames);
    return out;
  }
  // The left channel once fades have settled.
  float settledLevel() { return render(kSettled).end()[-2]; }
};

// The expected level is the clip's 0.5 times the source volume times the listener volume, with
// ignored factors left out and a pause that applies giving 0.
struct LevelCase {
  const char* what;
  float listenerVolume;
  bool listenerPaused;
  float sourceVolume;
  bool ignoreVolume;
  bool ignorePause;
  float expected;
};

TEST_F(MixerTest, ListenerVolumeAndPauseApplyUnlessIgnored) {
  const LevelCase cases[] = {
      {"full", 1, false, 1, false, false, 0.5f},
      {"listener at half", 0.5f, false, 1, false, false, 0.25f},
      {"listener silent", 0, false, 1, false, false, 0},
      {"music ignores the listener volume", 0, false, 1, true, false, 0.5f},
      {"source at half", 1, false, 0.5f, false, false, 0.25f},
      {"source and listener multiply", 0.5f, false, 0.5f, false, false, 0.125f},
      {"listener paused", 1, true, 1, false, false, 0},
      {"source ignores the pause", 1, true, 1, false, true, 0.5f},
      {"ignoring the volume is not ignoring the pause", 1, true, 1, true, false, 0},
      {"listener volume above 1 is clamped", 3, false, 1, false, false, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioListener::volume = c.listenerVolume;
    AudioListener::paused = c.listenerPaused;
    AudioSource& s = source(constantClip(0.5f, 1));
    s.volume = c.sourceVolume;
    s.ignoreListenerVolume = c.ignoreVolume;
    s.ignoreListenerPause = c.ignorePause;
    s.play();
    EXPECT_NEAR(settledLevel(), c.expected, 1e-4);
    s.stop();
    // Lets the fade-out finish so that the mixer drops the source. Otherwise its remains would add
    // to the next case.
    render(kSettled);
    EXPECT_EQ(mixer.activeSources(), 0);
  }
}

TEST_F(MixerTest, ChangingTheListenerVolumeGlidesWithoutAJump) {
  AudioSource& s = source(constantClip(0.5f, 1));
  s.play();
  render(kSettled);
  AudioListener::volume = 0;
  auto out = render(kSettled);
  EXPECT_NEAR(out[0], 0.5f, 0.01f);
  EXPECT_NEAR(out.end()[-2], 0, 1e-6);
  // A straight fade from 0.5 to 0 over kFadeSeconds moves this far per frame; the small extra
  // allows for rounding.
  const float largestStep = 0.5f / (AudioMixer::kFadeSeconds * kRate) + 1e-6f;
  for (size_t i = 2; i < out.size(); i += 2) EXPECT_LE(std::fabs(out[i] - out[i - 2]), largestStep);
}

TEST_F(MixerTest, StartsAndStopsFadeSoNothingClicks) {
  // A constant clip is the worst case: any hard edge would be a full-height step.
  AudioSource& s = source(constantClip(0.5f, 1));
  const float largestStep = 0.5f / (AudioMixer::kFadeSeconds * kRate) + 1e-6f;
  s.play();
  auto start = render(kSettled);
  // The first frame is measured against the silence before it, which the loop below does not
  // cover.
  EXPECT_LE(std::fabs(start[0]), largestStep);
  s.stop();
  // The source counts as stopped at once, although its fade-out is yet to be rendered.
  EXPECT_FALSE(s.playing());
  auto end = render(kSettled);
  // Joined into one run so that the step between the two blocks is checked as well.
  std::vector<float> all = start;
  all.insert(all.end(), end.begin(), end.end());
  for (size_t i = 2; i < all.size(); i += 2) ASSERT_LE(std::fabs(all[i] - all[i - 2]), largestStep);
  EXPECT_EQ(all.end()[-2], 0);
}

TEST_F(MixerTest, RestartCrossFadesFromTheOldInstance) {
  AudioSource& s = source(rampClip(1), false);
  s.play();
  render(4800);
  s.play();
  EXPECT_EQ(s.plays(), 2);
  auto out = render(kSettled);
  // The old instance (near 0.0048) fades out while the new one (from 0) fades in.
  EXPECT_GT(out[0], 0.004f);
  // Once the fade is over just the new instance is left, at frame 511, which holds 0.000511.
  EXPECT_NEAR(out.end()[-2], (kSettled - 1) * 1e-6f, 1e-5);
}

TEST_F(MixerTest, ListenerPauseHoldsThePositionAndResumesFromIt) {
  AudioSource& s = source(rampClip(1), false);
  s.play();
  render(4800);
  AudioListener::paused = true;
  render(kSettled);
  // Read after the fade to silence has finished, since the position may still move during it.
  const double held = s.time();
  EXPECT_TRUE(s.playing()) << "the listener's pause is not the source's";
  render(4800);
  EXPECT_DOUBLE_EQ(s.time(), held);
  EXPECT_EQ(render(16).end()[-2], 0);
  AudioListener::paused = false;
  float level = settledLevel();
  // Playback goes on from the held frame, so 512 frames later the ramp reads about held + 512. The
  // tolerance of 2e-5 is 20 frames.
  EXPECT_NEAR(level, float(held * kRate + kSettled) * 1e-6f, 2e-5);
}

TEST_F(MixerTest, SourcePauseAndResume) {
  AudioSource& s = source(constantClip(0.5f, 1));
  s.play();
  render(kSettled);
  s.pause();
  // Unlike a pause of the listener, the source's own pause makes playing() false.
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(settledLevel(), 0);
  s.resume();
  EXPECT_TRUE(s.playing());
  EXPECT_NEAR(settledLevel(), 0.5f, 1e-4);
}

TEST_F(MixerTest, StereoClipsKeepTheirSidesAndMonoGoesToBoth) {
  auto stereo = std::make_shared<AudioClip>();
  stereo->channels = 2;
  for (int i = 0; i < kRate; ++i) stereo->samples.insert(stereo->samples.end(), {0.2f, -0.4f});
  source(stereo).play();
  auto out = render(kSettled);
  EXPECT_NEAR(out.end()[-2], 0.2f, 1e-5);
  EXPECT_NEAR(out.end()[-1], -0.4f, 1e-5);
  // The stereo source is still looping, so the mono 0.1 is added to both sides: 0.2 + 0.1 = 0.3
  // and -0.4 + 0.1 = -0.3.
  source(constantClip(0.1f, 1)).play();
  out = render(kSettled);
  EXPECT_NEAR(out.end()[-2], 0.3f, 1e-5);
  EXPECT_NEAR(out.end()[-1], -0.3f, 1e-5);
}

TEST_F(MixerTest, LoudSumsBendBelowFullScale) {
  // Four times 0.5 would sum to 2.0; the output must stay loud but under 1.
  for (int i = 0; i < 4; ++i) source(constantClip(0.5f, 1)).play();
  float level = settledLevel();
  EXPECT_LT(level, 1.0f);
  EXPECT_GT(level, 0.9f);
}

TEST_F(MixerTest, SettingsOutOfRangeAreHeldInRange) {
  AudioSource& s = source(constantClip(0.5f, 1));
  s.volume = std::nanf("");
  s.pitch = std::nanf("");
  s.play();
  EXPECT_EQ(settledLevel(), 0) << "not a number is silence";
  EXPECT_EQ(s.time(), 0) << "and stands still";
  // A volume of 7 is held at 1, giving the clip's own 0.5. A negative pitch does not play
  // backwards: the position stays at 0 while the level is still heard.
  s.volume = 7;
  s.pitch = -3;
  EXPECT_NEAR(settledLevel(), 0.5f, 1e-4);
  EXPECT_EQ(s.time(), 0);
  auto broken = std::make_shared<AudioClip>(*constantClip(0.5f, 1));
  // Without a sample rate there is no playing speed, so play() must not start the source.
  broken->sampleRate = 0;
  AudioSource& other = source(broken);
  other.play();
  EXPECT_FALSE(other.playing());
}

TEST_F(MixerTest, PitchChangesTheRate) {
  AudioSource& s = source(rampClip(1), false);
  s.pitch = 2;
  s.play();
  render(1000);
  // 1000 output frames at pitch 2 use up 2000 clip frames.
  EXPECT_NEAR(s.time(), 2000.0 / kRate, 1e-9);
  // Half a second at pitch 2 covers a full second of clip, more than is left, so the one-shot
  // ends.
  mixer.render(nullptr, kRate / 2);
  EXPECT_FALSE(s.playing());
}

TEST_F(MixerTest, ClipsAtAnotherRatePlayAtTheirOwnSpeed) {
  auto clip = std::make_shared<AudioClip>(*constantClip(0.5f, 1));
  clip->sampleRate = kRate / 2;  // the same samples last two seconds
  AudioSource& s = source(clip, false);
  s.play();
  mixer.render(nullptr, kRate);
  EXPECT_TRUE(s.playing());
  // time() is in seconds of the clip at its own rate: one second of output has passed and another
  // is left.
  EXPECT_NEAR(s.time(), 1.0, 1e-6);
}

TEST(Mixer, AdvancingWithoutOutputMovesSourcesExactlyAsRendering) {
  // The same story told to two mixers, one producing sound and one only advancing.
  auto clip = rampClip(1);
  double times[2];
  for (bool write : {true, false}) {
    World world;
    AudioMixer& mixer = world.service<AudioSystem>().mixer();
    // Holds 4000 frames, above the longest run of 3333.
    std::vector<float> out(2 * 4000);
    auto run = [&](int frames) { mixer.render(write ? out.data() : nullptr, frames); };
    auto& s = world.createObject("Source").addBehaviour<AudioSource>();
    s.clip = clip;
    s.pitch = 1.5f;
    s.play();
    run(3000);
    s.pause();
    run(2000);
    s.resume();
    s.pitch = 0.7f;
    run(3333);
    // The flag is the index: 1 for the mixer that wrote sound, 0 for the one that only advanced.
    times[write] = s.time();
  }
  // Playing covers about 3000 * 1.5 + 3333 * 0.7 = 6833 clip frames. Any frames played out while
  // fading into the pause must also count alike in both, or the times would differ.
  EXPECT_DOUBLE_EQ(times[0], times[1]);
  EXPECT_GT(times[0], 0.1);
}

}  // namespace
}  // namespace dv
