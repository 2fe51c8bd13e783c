/*
 * Plays clips through a world stepped in 1/60 s frames and checks when a source starts, stops and
 * where its clock stands. The fixture's world owns the sources, and `frames()` is what moves sound
 * on in most of the tests. Each test sets clip and flags first, then calls `play()` or lets the
 * scene build start it, and reads the result from the source or the mixer.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"

namespace dv {
namespace {

constexpr float kFrame = 1.0f / 60;

// Length counts in samples at the mixer's default rate, so a clip played at pitch 1 lasts the
// given seconds. The level is a constant 0.1, as the tests read only timing and state.
std::shared_ptr<const AudioClip> silentClip(double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->samples.assign(size_t(seconds * AudioMixer::kDefaultRate), 0.1f);
  return c;
}

struct SourceTest : ::testing::Test {
  World world;
  // Volume and pause are static, so a value left by one test would carry into the next.
  void SetUp() override {
    AudioListener::volume = 1;
    AudioListener::paused = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  AudioSource& source(double seconds, bool loop = false) {
    auto& s = world.createObject("Source").addBehaviour<AudioSource>();
    s.clip = silentClip(seconds);
    s.loop = loop;
    return s;
  }
};

TEST_F(SourceTest, OneShotStopsPlayingAtItsEndWithTheNullBackend) {
  AudioSource& s = source(0.5);
  s.play();
  frames(29);  // 29/60 s: just short of the end
  EXPECT_TRUE(s.playing());
  EXPECT_NEAR(s.time(), 29.0 / 60, 1e-6);
  // 31/60 s is about 0.517 s, past the end at 0.5 s.
  frames(2);
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(s.plays(), 1);
  EXPECT_EQ(world.service<AudioSystem>().mixer().activeSources(), 0);
}

TEST_F(SourceTest, LoopsRunOnAndSoundRunsInRealTime) {
  AudioSource& s = source(0.25, true);
  s.play();
  Time::scale = 0;  // a paused game does not stop the clock of sound
  // One second is four loops of 0.25 s, which puts the clock back at 0; three more frames then add
  // 0.05 s.
  frames(60);
  EXPECT_TRUE(s.playing());
  EXPECT_NEAR(s.time(), 0, 1e-6) << "four whole loops";
  frames(3);
  EXPECT_NEAR(s.time(), 0.05, 1e-6);
}

TEST_F(SourceTest, NullBackendCarriesFractionsOfAFrame) {
  NullAudioBackend backend(1000);
  std::vector<int> frames;
  // At 1000 Hz, 1.5 ms gives 1 and keeps 0.5; the next call has 2.0 to give, and the pattern
  // repeats.
  for (int i = 0; i < 4; ++i) frames.push_back(backend.framesToMix(0.0015f));
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2}));  // 1.5 frames each, nothing lost
}

TEST_F(SourceTest, PlayOnStartPlaysWhenTheSceneBuildEnds) {
  AudioSource* s = nullptr;
  world.build([&] {
    s = &world.createObject("Music").addBehaviour<AudioSource>();
    s->clip = silentClip(1);
    // Set after the behaviour is added, which works because starting waits for the end of the
    // build.
    s->playOnStart = true;
    EXPECT_FALSE(s->playing());
  });
  EXPECT_TRUE(s->playing());
  EXPECT_EQ(s->plays(), 1);
}

TEST_F(SourceTest, HidingTheObjectStopsItAndHiddenSourcesDoNotStart) {
  AudioSource& s = source(1);
  s.play();
  s.object().setActive(false);
  EXPECT_FALSE(s.playing());
  // A refused play is not counted either: `plays()` stays at 1.
  s.play();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(s.plays(), 1);
  s.object().setActive(true);
  s.play();
  EXPECT_TRUE(s.playing());
}

TEST_F(SourceTest, WithoutAClipNothingStarts) {
  auto& s = world.createObject("Empty").addBehaviour<AudioSource>();
  s.play();
  EXPECT_FALSE(s.playing());
  EXPECT_EQ(s.plays(), 0);
}

TEST_F(SourceTest, DestroyingAPlayingSourceLeavesTheMixer) {
  AudioSource& s = source(1);
  s.play();
  s.object().destroy();
  frames(1);
  EXPECT_EQ(world.service<AudioSystem>().mixer().activeSources(), 0);
}

TEST_F(SourceTest, EnginePitchAndVolumeFollowSpeed) {
  AudioSource& s = source(1, true);
  float kmh = 0;
  auto& engine = s.object().addBehaviour<EngineSound>();
  engine.source = &s;
  // Read through the reference to `kmh`, so changing the local changes the engine's speed.
  engine.speed = [&] { return kmh; };
  EXPECT_FLOAT_EQ(engine.pitchAt(0), engine.idlePitch);
  EXPECT_FLOAT_EQ(engine.pitchAt(engine.topSpeed), engine.topPitch);
  EXPECT_FLOAT_EQ(engine.pitchAt(-engine.topSpeed), engine.topPitch) << "reverse revs too";
  EXPECT_FLOAT_EQ(engine.pitchAt(10 * engine.topSpeed), engine.topPitch);
  EXPECT_GT(engine.pitchAt(30), engine.pitchAt(20));
  EXPECT_GT(engine.volumeAt(30), engine.volumeAt(20));

  s.play();
  // Two seconds, long enough for the pitch to settle at its idle value.
  frames(120);
  EXPECT_NEAR(s.pitch, engine.idlePitch, 1e-3);
  kmh = engine.topSpeed;
  frames(1);
  EXPECT_GT(s.pitch, engine.idlePitch);
  EXPECT_LT(s.pitch, engine.topPitch) << "glides rather than jumps";
  frames(120);
  EXPECT_NEAR(s.pitch, engine.topPitch, 1e-3);
  EXPECT_NEAR(s.volume, engine.topVolume, 1e-3);
}

}  // namespace
}  // namespace dv
