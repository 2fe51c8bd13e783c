/*
 * Checks the sound manager: a table of named entries, each given an audio source, that is played,
 * stopped and muted by name, with entry 0 as the background sound. Each test builds a manager
 * through create and then looks at its sources, the log lines and the platform's vibration count.
 * The manager's instance, the listener's settings and the log sink are global, so the fixture
 * resets them around each test. The last test drives the same objects through console commands.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/console_audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/core/audio_manager.h"

namespace dv::game {
namespace {

// The log sink captures nothing, so the lines go to a static list, which SetUp empties before each
// test.
std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

// A constant level of the given length; the sample count is cut down to a whole number.
std::shared_ptr<const AudioClip> clip(double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->samples.assign(size_t(seconds * c->sampleRate), 0.2f);
  return c;
}

// Each call makes a clip of its own, one second long. Entries loop unless told otherwise, so a
// started one does not run out while a test is looking at it.
Sound entry(std::string name, bool loop = true, bool playOnAwake = false, float volum = 1) {
  Sound s;
  s.name = std::move(name);
  s.clip = clip(1);
  s.volum = volum;
  s.loop = loop;
  s.playOnAwake = playOnAwake;
  return s;
}

struct AudioManagerTest : ::testing::Test {
  World world;

  void SetUp() override {
    // A manager that finds another one registered removes its own object, so an instance left by
    // an earlier test would make this test's manager give way.
    AudioManager::instance = nullptr;  // a fresh run
    AudioListener::volume = 1;
    AudioListener::paused = false;
    platform().reset();
    logged().clear();
    setLogSink([](LogLevel, const std::string& line) { logged().push_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    // The world is destroyed after TearDown, and the pointer would be left aiming at a manager
    // that is gone.
    AudioManager::instance = nullptr;
  }

  AudioManager& create(const std::string& objectName, std::vector<Sound> table) {
    AudioManager* m = nullptr;
    world.build([&] {
      m = &world.createObject(objectName).addBehaviour<AudioManager>();
      // The table is filled inside the build, because the manager makes its sources from the
      // entries when it is set up.
      m->sounds = std::move(table);
    });
    return *m;
  }
  // Goes through the registered instance, so after a second manager has come and gone this still
  // shows the first one's sources. The index must lie within the table.
  AudioSource& source(int i) { return *AudioManager::instance->sounds[i].source; }
};

TEST_F(AudioManagerTest, SetUpGivesEveryEntryItsOwnSourceOnTheManagersObject) {
  AudioManager& m = create("Sounds", {entry("Bg", true, true, 0.4f), entry("ClickSound", false)});
  EXPECT_EQ(AudioManager::instance, &m);
  EXPECT_TRUE(m.object().keptAcrossLoads());
  ASSERT_EQ(m.object().getAll<AudioSource>().size(), 2u);
  AudioSource& bg = source(0);
  EXPECT_EQ(&bg.object(), &m.object());
  EXPECT_EQ(bg.clip, m.sounds[0].clip);
  EXPECT_FLOAT_EQ(bg.volume, 0.4f);
  EXPECT_TRUE(bg.loop);
  EXPECT_TRUE(bg.playing()) << "playOnAwake starts at once";
  EXPECT_EQ(bg.plays(), 1);
  EXPECT_FALSE(source(1).loop);
  EXPECT_FALSE(source(1).playing());
  EXPECT_TRUE(m.canVibrate);
  EXPECT_FALSE(m.isSoundMute);
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItsObjectAndTheFirstPlaysOn) {
  world.scenes().add(0, "Menu", [](World& w) {
    auto& later = w.createObject("MenuSounds").addBehaviour<AudioManager>();
    later.sounds = {entry("ClickSound", false)};
  });
  AudioManager& first = create("Sounds", {entry("Bg", true, true), entry("ClickSound", false)});
  // The first manager is kept across loads, while the scene brings a new one each time it is
  // entered. The step after each load lets the newcomer's removal take effect.
  world.loadSceneNow("Menu");
  world.step(1.0f / 60);
  world.loadSceneNow("Menu");  // entered again
  world.step(1.0f / 60);

  EXPECT_EQ(AudioManager::instance, &first);
  EXPECT_TRUE(world.findAll("MenuSounds").empty());
  EXPECT_EQ(world.findAll("Sounds").size(), 1u);
  EXPECT_TRUE(source(0).playing());
  // The count of starts is still 1: the background sound ran on through both loads and was not
  // started again.
  EXPECT_EQ(source(0).plays(), 1);
  first.Play("ClickSound");
  EXPECT_TRUE(source(1).playing());
}

TEST_F(AudioManagerTest, TheFirstOfTwoSameNamedEntriesIsPlayedAndStopped) {
  AudioManager& m = create("Sounds", {entry("Bg"), entry("Dup"), entry("Dup")});
  m.Play("Dup");
  EXPECT_TRUE(source(1).playing());
  EXPECT_FALSE(source(2).playing());
  // Started directly on the source, since the manager cannot reach the second entry by name. Stop
  // then ends entry 1 and leaves this one playing.
  source(2).play();
  m.Stop("Dup");
  EXPECT_FALSE(source(1).playing());
  EXPECT_TRUE(source(2).playing());
}

TEST_F(AudioManagerTest, PlayWhileMutedPlaysNothingAndLogsNothing) {
  AudioManager& m = create("Sounds", {entry("Bg"), entry("ClickSound", false)});
  m.isSoundMute = true;
  m.Play("ClickSound");
  EXPECT_FALSE(source(1).playing());
  EXPECT_EQ(source(1).plays(), 0);
  EXPECT_TRUE(logged().empty());
  // Playing the source directly gets past the mute, which is a check in the manager's Play and not
  // in the source.
  source(1).play();
  m.Stop("ClickSound");
  EXPECT_FALSE(source(1).playing()) << "Stop is not muted";
}

TEST_F(AudioManagerTest, AnUnknownNameIsLoggedAndChangesNothing) {
  AudioManager& m = create("Sounds", {entry("Bg", true, true), entry("ClickSound", false)});
  // Names are matched with their case, so this does not find ClickSound.
  m.Play("clicksound");
  m.Stop("Nope");
  EXPECT_EQ(logged(),
            (std::vector<std::string>{"Sound clicksound not found", "Sound Nope not found"}));
  EXPECT_TRUE(source(0).playing());
  EXPECT_EQ(source(1).plays(), 0);
}

// Entry 0 is spared for its place in the table, not for its name.
TEST_F(AudioManagerTest, KillAllSoundsSparesEntryZero) {
  AudioManager& m = create("Sounds", {entry("Bg", true, true), entry("A"), entry("B")});
  m.Play("A");
  m.Play("B");
  m.KillAllSounds();
  EXPECT_TRUE(source(0).playing());
  EXPECT_FALSE(source(1).playing());
  EXPECT_FALSE(source(2).playing());
}

TEST_F(AudioManagerTest, BgControllerDrivesEntryZero) {
  AudioManager& m = create("Sounds", {entry("Bg"), entry("A")});
  m.BgController(true);
  EXPECT_TRUE(source(0).playing());
  EXPECT_FALSE(source(1).playing());
  m.BgController(false);
  EXPECT_FALSE(source(0).playing());
}

// With no entry 0 to drive, these calls must leave the table alone, and an empty table is not
// worth a log line.
TEST_F(AudioManagerTest, BgControllerOnAnEmptyTableDoesNothing) {
  AudioManager& m = create("Sounds", {});
  m.BgController(true);
  m.BgController(false);
  m.KillAllSounds();
  EXPECT_TRUE(m.object().getAll<AudioSource>().empty());
  EXPECT_TRUE(logged().empty());
}

// Each call flips canVibrate and vibrates when it has become true. It starts as true, so the first
// call is silent and the second vibrates.
TEST_F(AudioManagerTest, VibrateVibratesOnEverySecondCall) {
  AudioManager& m = create("Sounds", {entry("Bg")});
  const struct {
    bool canVibrate;
    int vibrations;
  } afterCall[] = {{false, 0}, {true, 1}, {false, 1}, {true, 2}};
  for (const auto& expected : afterCall) {
    m.Vibrate();
    EXPECT_EQ(m.canVibrate, expected.canVibrate);
    EXPECT_EQ(platform().vibrations(), expected.vibrations);
  }
  // Switched to false, the flag makes the very next call vibrate: the count goes from 2 to 3.
  m.canVibrate = false;  // as the menu's switch leaves it
  m.Vibrate();
  EXPECT_EQ(platform().vibrations(), 3);
}

// The console's view, over a bare world.
struct Host : ConsoleHost {
  // Held by reference, so the world must outlive the host.
  World& w;
  explicit Host(World& world) : w(world) {}
  World& world() override { return w; }
  void runFrame() override { w.step(1.0f / 60); }
};

TEST_F(AudioManagerTest, ConsoleReadsNamedSoundsListenerAndManager) {
  AudioManager& m = create("Sounds", {entry("Bg", true, true), entry("ClickSound", false)});
  Host host(world);
  std::ostringstream out;
  Console console(host, out);
  // The sound and listener paths are added to the console separately, and this has to come before
  // the script that uses them.
  addAudioPaths(console);
  m.Play("ClickSound");
  // A second Play on a sound that is still playing counts as another start, hence the 2 printed
  // below.
  m.Play("ClickSound");
  std::istringstream script(
      "print sound.ClickSound.plays\n"
      "print sound.Bg.playing\n"
      "expect sound.Bg.ignoreListenerVolume == false\n"
      "set listener.volume 0.5\n"
      "print listener.volume\n"
      "set listener.paused true\n"
      "print listener.paused\n"
      "set AudioManager.isSoundMute true\n"
      "print AudioManager.canVibrate\n"
      "print AudioManager.sounds[1].name\n"
      "print sound.Nope.plays\n");
  console.runScript(script);
  // Only the print commands write here: set and a fulfilled expect are silent. The unknown sound
  // gives an error line in the same stream.
  EXPECT_EQ(out.str(),
            "sound.ClickSound.plays = 2\n"
            "sound.Bg.playing = true\n"
            "listener.volume = 0.5\n"
            "listener.paused = true\n"
            "AudioManager.canVibrate = true\n"
            "AudioManager.sounds[1].name = \"ClickSound\"\n"
            "error: no sound Nope.plays\n");
  // The script changed the live manager and listener, not copies of their values.
  EXPECT_TRUE(m.isSoundMute);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.5f);
}

}  // namespace
}  // namespace dv::game
