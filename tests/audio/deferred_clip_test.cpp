/*
 * Checks clips that announce their length, rate and channels first and make their samples when
 * these are first needed. The tests play such a clip and an already rendered one through separate
 * mixers and compare output, position and play count. Others feed in renders that break the
 * announced shape, or let a background AheadRenderer and a second thread want the same clip at
 * once. Counters inside the render functions prove that each clip is made at most once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ahead_renderer.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace dv {
namespace {

constexpr int kRate = AudioMixer::kDefaultRate;

// A stereo clip whose every sample differs, so that any slip in position or side shows.
AudioClip stereoRamp(size_t frames) {
  AudioClip c;
  c.channels = 2;
  c.samples.resize(2 * frames);
  // Values stay between 0 and 0.9972. They repeat after 9973 samples, an odd distance, so equal
  // values fall on opposite sides.
  for (size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = float(i % 9973) * 1e-4f;
  return c;
}

// The count is held by a shared pointer because the render function keeps its own copy of what it
// captures; both copies reach the same integer.
struct Counted {
  std::shared_ptr<const AudioClip> clip;
  std::shared_ptr<int> renders = std::make_shared<int>(0);
};

// Announces the true shape of `made` and returns a copy of it when asked to render, adding one to
// the count each time.
Counted deferredOf(const AudioClip& made) {
  Counted c;
  c.clip = AudioClip::deferred("Ramp", made.frames(), made.sampleRate, made.channels,
                               [made, renders = c.renders] {
                                 ++*renders;
                                 return made;
                               });
  return c;
}

std::vector<std::string> errors;

// The listener's settings and the log sink belong to the whole process, so each test sets them
// afresh and removes the sink afterwards. Messages of level Error are the ones collected.
struct DeferredClipTest : ::testing::Test {
  void SetUp() override {
    AudioListener::volume = 1;
    AudioListener::paused = false;
    errors.clear();
    setLogSink([](LogLevel level, const std::string& text) {
      if (level == LogLevel::Error) errors.push_back(text);
    });
  }
  void TearDown() override { setLogSink(nullptr); }
};

// What one mixer hears of `clip` played once as a one-shot, then restarted as a loop at
// another pitch; `write` false only advances, as with no device.
struct Heard {
  std::vector<float> out;
  double time = 0;
  bool playing = false;
  int plays = 0;
};

Heard playThrough(std::shared_ptr<const AudioClip> clip, bool write) {
  World world;
  AudioMixer& mixer = world.service<AudioSystem>().mixer();
  auto& s = world.createObject("Source").addBehaviour<AudioSource>();
  s.clip = std::move(clip);
  Heard h;
  // Room for 1000 stereo frames, the length of each block.
  std::vector<float> block(2 * 1000);
  auto run = [&](int blocks) {
    for (int i = 0; i < blocks; ++i) {
      mixer.render(write ? block.data() : nullptr, 1000);
      if (write) h.out.insert(h.out.end(), block.begin(), block.end());
    }
  };
  s.play();
  run(7);  // past the end of a 5000-frame clip
  // These settings come before the second play(), which begins again at frame 0. Nine blocks at
  // pitch 1.3 cover about 11700 clip frames, so a 5000-frame clip wraps twice and ends near frame
  // 1700.
  s.loop = true;
  s.pitch = 1.3f;
  s.play();
  run(9);
  h.time = s.time();
  h.playing = s.playing();
  h.plays = s.plays();
  return h;
}

TEST_F(DeferredClipTest, TheMixerHearsTheSameSamplesAsFromARenderedClip) {
  const AudioClip ramp = stereoRamp(5000);
  Counted deferred = deferredOf(ramp);
  EXPECT_EQ(deferred.clip->frames(), 5000u);
  EXPECT_EQ(deferred.clip->channels, 2);
  EXPECT_FALSE(deferred.clip->rendered());

  Heard plain = playThrough(std::make_shared<const AudioClip>(ramp), true);
  Heard late = playThrough(deferred.clip, true);
  // Two plays and a loop, yet one render.
  EXPECT_EQ(*deferred.renders, 1);
  EXPECT_TRUE(deferred.clip->rendered());
  // Compared exactly, without a tolerance: the late samples must take the same path through the
  // mixer as the ready ones.
  EXPECT_EQ(late.out, plain.out);
  EXPECT_DOUBLE_EQ(late.time, plain.time);
  EXPECT_EQ(deferred.clip->pcm(), ramp.samples);
  EXPECT_EQ(*deferred.renders, 1) << "rendered once and kept";
  EXPECT_TRUE(errors.empty());
}

TEST_F(DeferredClipTest, AdvancingWithoutADeviceNeverRendersAndKeepsTheSameTimes) {
  const AudioClip ramp = stereoRamp(5000);
  Counted deferred = deferredOf(ramp);
  Heard plain = playThrough(std::make_shared<const AudioClip>(ramp), false);
  Heard silent = playThrough(deferred.clip, false);
  // The end of the one-shot and the loop's wrapping must therefore come from the announced length
  // alone.
  EXPECT_EQ(*deferred.renders, 0);
  EXPECT_FALSE(deferred.clip->rendered());
  EXPECT_DOUBLE_EQ(silent.time, plain.time);
  // Guards against both clocks agreeing merely because neither moved.
  EXPECT_GT(silent.time, 0.0);
  EXPECT_EQ(silent.playing, plain.playing);
  EXPECT_EQ(silent.plays, 2);
  EXPECT_EQ(plain.plays, 2);
}

TEST_F(DeferredClipTest, ASilentClipAnnouncedEmptyDoesNotPlay) {
  // An empty clip announces 0 frames, which is enough for play() to refuse it before any render.
  Counted deferred = deferredOf(AudioClip{});
  World world;
  auto& s = world.createObject("Source").addBehaviour<AudioSource>();
  s.clip = deferred.clip;
  s.play();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(s.plays(), 0);
}

// What the render function really returns, set against an announcement of 100 stereo frames at
// kRate.
struct ShapeCase {
  const char* what;
  size_t madeFrames;
  int madeChannels;
  int madeRate;
};

class WrongShape : public DeferredClipTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(WrongShape, IsLoggedOnceAndHeldToTheAnnouncedLength) {
  const ShapeCase& c = GetParam();
  AudioClip made;
  made.channels = c.madeChannels;
  made.sampleRate = c.madeRate;
  made.samples.assign(c.madeFrames * size_t(c.madeChannels), 0.5f);
  auto clip = AudioClip::deferred("Odd", 100, kRate, 2, [made] { return made; });
  const std::vector<float>& pcm = clip->pcm();
  // 100 announced frames times 2 channels, whatever was made.
  ASSERT_EQ(pcm.size(), 200u);
  EXPECT_EQ(clip->frames(), 100u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Odd"), std::string::npos) << errors[0];
  // Whatever was made comes first; past it the clip is silent.
  const size_t kept = std::min<size_t>(200, made.samples.size());
  // Short makes 120 samples, so 80 zeros follow. Long makes 300 and is cut to 200. Mono makes 100,
  // which fill the first half as they stand and are not spread over both sides.
  for (size_t i = 0; i < pcm.size(); ++i) ASSERT_EQ(pcm[i], i < kept ? 0.5f : 0.0f) << i;
  clip->pcm();
  EXPECT_EQ(errors.size(), 1u);
}

// The text in `what` becomes part of the test's name, so it may hold letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Renders, WrongShape,
                         ::testing::Values(ShapeCase{"Short", 60, 2, kRate},
                                           ShapeCase{"Long", 150, 2, kRate},
                                           ShapeCase{"Mono", 100, 1, kRate},
                                           ShapeCase{"OtherRate", 100, 2, 44100},
                                           ShapeCase{"Empty", 0, 2, kRate}),
                         [](const auto& info) { return std::string(info.param.what); });

// A render that tells when it has begun and finishes only when let go.
struct HeldRender {
  std::promise<void> begun, letGo;
  // Initialised from letGo, so it must be declared after it. Being shared, it lets a second,
  // unwanted render wait too instead of failing.
  std::shared_future<void> released = letGo.get_future().share();
  std::atomic<int> renders = 0;
  std::shared_ptr<const AudioClip> clip;

  // The render function holds `this`, so the object must outlive any render of its clip.
  explicit HeldRender(const AudioClip& made) {
    clip = AudioClip::deferred("Held", made.frames(), made.sampleRate, made.channels, [this, made] {
      // A promise can be set once; a second set_value would throw, so later renders just add to
      // the count.
      if (renders++ == 0) begun.set_value();
      released.wait();
      return made;
    });
  }
};

TEST_F(DeferredClipTest, APlayDuringTheRenderAheadWaitsForThatRender) {
  const AudioClip ramp = stereoRamp(2000);
  HeldRender held(ramp);
  // Rendering starts on another thread, as the wait on the next line shows. Declared after `held`,
  // this object is destroyed before it.
  AheadRenderer ahead({held.clip});
  held.begun.get_future().wait();
  EXPECT_FALSE(held.clip->rendered());
  // The mixer's thread asks for the samples while the render is under way; it is given a
  // moment to get there before the render may end.
  std::promise<void> asking;
  auto heard = std::async(std::launch::async, [&] {
    asking.set_value();
    return held.clip->pcm();
  });
  asking.get_future().wait();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  held.letGo.set_value();
  EXPECT_EQ(heard.get(), ramp.samples);
  // A pcm() that did not wait would either start a second render or return unfinished samples.
  EXPECT_EQ(held.renders, 1);
  EXPECT_EQ(playThrough(held.clip, true).out,
            playThrough(std::make_shared<const AudioClip>(ramp), true).out);
}

TEST_F(DeferredClipTest, ClipsTheRendererDidNotReachRenderWhenPlayed) {
  const AudioClip ramp = stereoRamp(2000);
  HeldRender first(ramp);
  Counted second = deferredOf(ramp);
  {
    // The list may hold a null clip, which must not stop the thread or upset it.
    AheadRenderer ahead({first.clip, nullptr, second.clip});
    first.begun.get_future().wait();
    // The first render has to be let go inside this scope, since the check after it expects that
    // render to be finished once the renderer is gone.
    first.letGo.set_value();
  }
  // Stopped after the first or not: each clip renders exactly once and is whole.
  EXPECT_TRUE(first.clip->rendered());
  // If the background thread never got to this clip, pcm() makes it here; if it did, the kept
  // samples are returned.
  EXPECT_EQ(second.clip->pcm(), ramp.samples);
  EXPECT_EQ(*second.renders, 1);
  EXPECT_EQ(first.renders, 1);
}

}  // namespace
}  // namespace dv
