/*
 * Checks that timed cuts and sounds happen on the right frame of game time. Each script starts its
 * sequence on its first frame, so a case steps once to reach t = 0 and then counts 60 frames to a
 * second, looking one frame before and at the moment of change. Setting Time::scale to 0 shows
 * that the waits follow game time and not the number of steps.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/level/game_manager.h"
#include "game/setpieces/camera_cut.h"
#include "game/setpieces/l3_cam_script.h"
#include "game/setpieces/soundsband.h"
#include "engine/audio/audio_source.h"

namespace dv::game {
namespace {

struct CutSceneTest : ::testing::Test {
  World world;
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  // A plain object stands in for a camera, since the scripts only switch it on and off.
  SceneObject& camera(const char* name, bool shown) {
    auto& o = world.createObject(name);
    o.setActive(shown);
    return o;
  }
};

TEST_F(CutSceneTest, CutsAfterTheirDelaysAndStandStillWhilePaused) {
  SceneObject& a1 = camera("a1", true);
  SceneObject& a2 = camera("a2", false);
  SceneObject& b1 = camera("b1", true);
  SceneObject& b2 = camera("b2", false);
  auto& cut = world.createObject("cut").addBehaviour<Cutscript>();
  cut.cam1 = &a1;
  cut.cam2 = &a2;
  auto& last = world.createObject("last").addBehaviour<LASTSCRIPT>();
  last.cam1 = &b1;
  last.cam2 = &b2;

  frames(1);  // first frame: both sequences start
  // Frame 89 after the start is 1.483 s, just short of the 1.5 s at which LASTSCRIPT cuts.
  frames(89);
  EXPECT_TRUE(b1.activeSelf());
  frames(1);  // 1.5 s
  EXPECT_TRUE(b2.activeSelf());
  EXPECT_FALSE(b1.activeSelf());
  EXPECT_TRUE(a1.activeSelf());
  Time::scale = 0;
  // These 300 steps would be 5 s unpaused, twice the whole delay of Cutscript.
  frames(300);
  EXPECT_TRUE(a1.activeSelf());  // the pause holds the wait
  // Time::scale is shared by the whole program, so it has to be back at 1 before another test
  // runs.
  Time::scale = 1;
  frames(59);
  EXPECT_TRUE(a1.activeSelf());
  frames(1);  // 2.5 s of game time since the first frame
  EXPECT_TRUE(a2.activeSelf());
  EXPECT_FALSE(a1.activeSelf());
}

TEST_F(CutSceneTest, SwitchingOffDuringTheWaitCancelsTheCutForGood) {
  SceneObject& c1 = camera("c1", true);
  SceneObject& c2 = camera("c2", false);
  auto& holder = world.createObject("holder");
  auto& cut = holder.addBehaviour<Cutscript>();
  cut.cam1 = &c1;
  cut.cam2 = &c2;
  frames(60);
  // One second into the 2.5 s wait. The 5 s after switching on again would be enough for a new
  // wait, so this shows that the sequence is not started twice.
  holder.setActive(false);
  frames(120);
  holder.setActive(true);
  frames(300);
  EXPECT_TRUE(c1.activeSelf());
  EXPECT_FALSE(c2.activeSelf());
}

TEST_F(CutSceneTest, MilkingCutFollowsItsTimetable) {
  auto& gmObject = world.createObject("controller");
  // The script is handed no pointer to this manager yet switches its images, so one has to be
  // present in the world.
  auto& gm = gmObject.addBehaviour<GameManager>();
  gm.Hotimg = &camera("Hotimg", false);
  gm.CollImg = &camera("CollImg", false);
  SceneObject& cam1 = camera("Cam1", true);
  SceneObject& cam2 = camera("Cam2", false);
  SceneObject& fade = camera("Fadeimg", false);
  auto& script = world.createObject("l3").addBehaviour<L3CamScript>();
  script.Cam1 = &cam1;
  script.Cam2 = &cam2;
  script.Fadeimg = &fade;

  frames(1);  // t = 0: its first frame
  frames(59);
  EXPECT_FALSE(fade.activeSelf());
  frames(1);  // t = 1
  EXPECT_TRUE(fade.activeSelf());
  EXPECT_TRUE(gm.Hotimg->activeSelf());
  EXPECT_TRUE(cam1.activeSelf());
  frames(60);  // t = 2
  EXPECT_FALSE(cam1.activeSelf());
  EXPECT_FALSE(fade.activeSelf());
  EXPECT_TRUE(cam2.activeSelf());
  // 120 + 164 = 284 frames is 4.733 s; the next, 285, is exactly 4.75 s.
  frames(164);  // t = 4.7333
  EXPECT_TRUE(gm.Hotimg->activeSelf());
  frames(1);  // t = 4.75
  EXPECT_FALSE(gm.Hotimg->activeSelf());
  EXPECT_TRUE(gm.CollImg->activeSelf());
}

TEST_F(CutSceneTest, MachineSoundStopsAfterFourAndAHalfSecondsOfGameTime) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(48000, 0.1f);
  auto& machine = world.createObject("machine");
  auto& hum = machine.addBehaviour<AudioSource>();
  hum.clip = clip;
  // Looping keeps the clip from running out, so only soundsband can end it.
  hum.loop = true;
  hum.play();
  auto& band = machine.addBehaviour<soundsband>();
  band.Machs = &hum;
  frames(1);
  Time::scale = 0;
  frames(400);
  EXPECT_TRUE(hum.playing());
  Time::scale = 1;
  // 269 frames after the first is 4.483 s; the paused 400 add nothing.
  frames(269);
  EXPECT_TRUE(hum.playing());
  frames(1);
  EXPECT_FALSE(hum.playing());
}

}  // namespace
}  // namespace dv::game
