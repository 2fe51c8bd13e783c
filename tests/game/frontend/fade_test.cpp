/*
 * Drives two kinds of fade: a cover whose alpha follows a curve over a clock, and a transition
 * that enables an animator and waits out a delay. Most of the cover's tests call its GUI pass by
 * hand with a chosen frame time, so its clock moves exactly as far as the test says. One test runs
 * real frames instead, to show that the engine makes the same pass.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/tween/animator.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/fade_camera.h"
#include "game/frontend/fade_scenes.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

struct FadeCameraTest : FrontendTest {
  FadeCamera* fade = nullptr;
  FadeCameraTest() {
    world.build([&] { fade = &object("Fade").addBehaviour<FadeCamera>(); });
  }
  // One GUI pass of a frame of `seconds`.
  void pass(float seconds) {
    // Set before the pass, which adds this frame time to the fade's clock.
    Time::frame = seconds;
    fade->onGuiPass();
  }
};

TEST_F(FadeCameraTest, DefaultCurveGoesFromBlackToClearInOneSecond) {
  // The checks pin values of 1 at 0 s, 0.7 at 0.6 s and 0 at 1 s. Times outside that span take the
  // nearer end value.
  const Curve& c = fade->FadeCurve;
  EXPECT_FLOAT_EQ(c.evaluate(0), 1);
  EXPECT_FLOAT_EQ(c.evaluate(0.6f), 0.7f);
  EXPECT_FLOAT_EQ(c.evaluate(1), 0);
  EXPECT_FLOAT_EQ(c.evaluate(-1), 1);
  EXPECT_FLOAT_EQ(c.evaluate(5), 0);
  // Leaving the middle key it falls at its outgoing slope, arriving at its incoming one.
  const float h = 1e-3f;
  // One-sided differences keep the two slopes at the key apart, and the tolerance absorbs the
  // curve's bend over h.
  EXPECT_NEAR((c.evaluate(0.6f + h) - c.evaluate(0.6f)) / h, -1.2f, 0.02f);
  EXPECT_NEAR((c.evaluate(0.6f) - c.evaluate(0.6f - h)) / h, -1.8f, 0.02f);
}

TEST_F(FadeCameraTest, EachPassAdvancesTheClockUntilTheCoverIsGone) {
  EXPECT_FLOAT_EQ(fade->_alpha, 1);
  pass(0.3f);
  ASSERT_NE(fade->_texture, nullptr);
  EXPECT_FLOAT_EQ(fade->_time, 0.3f);
  EXPECT_FLOAT_EQ(fade->_alpha, fade->FadeCurve.evaluate(0.3f));
  pass(0.3f);
  EXPECT_NEAR(fade->_alpha, 0.7f, 1e-5f);
  EXPECT_FALSE(fade->_done);
  // The clock reaches 0.3 + 0.3 + 0.5 = 1.1, past the curve's end at 1, so the fade is done.
  // Another running pass would make it 1.6.
  pass(0.5f);
  EXPECT_TRUE(fade->_done);
  pass(0.5f);  // done: the clock stands
  EXPECT_FLOAT_EQ(fade->_time, 1.1f);
}

TEST_F(FadeCameraTest, RedoFadeRestartsPastTheCurveAndEndsAtTheNextPass) {
  pass(1.5f);
  ASSERT_TRUE(fade->_done);
  fade->RedoFade();
  EXPECT_FALSE(fade->_done);
  EXPECT_FLOAT_EQ(fade->_alpha, 1);
  // At 2 the clock is already beyond the one-second curve, so the full cover lasts only until the
  // next pass evaluates it to 0.
  EXPECT_FLOAT_EQ(fade->_time, 2);
  pass(1.0f / 60);
  EXPECT_TRUE(fade->_done);
  fade->Reset();
  EXPECT_FLOAT_EQ(fade->_time, 2);
  EXPECT_FALSE(fade->_done);
}

TEST_F(FadeCameraTest, RunsInTheFramesOwnGuiPass) {
  world.service<UiSystem>();
  // 30 frames of 1/60 s here and 36 below bring the clock to about 1.1, past the end.
  run(0.5);
  EXPECT_NEAR(fade->_time, 0.5f, 1e-3f);
  run(0.6);
  EXPECT_TRUE(fade->_done);
}

TEST_F(FrontendTest, FadeScenesPlaysItsTransitionAndStays) {
  // Scene 1 is registered so that a load of the next scene could succeed and would show in the
  // index checked at the end.
  registerEmptyScenes({0, 1});
  world.loadSceneNow("0");
  Animator* animator = nullptr;
  Fade_Scenes* fade = nullptr;
  world.build([&] {
    SceneObject& o = object("Transition");
    animator = &o.addBehaviour<Animator>();
    // Starts disabled, so that LoadLevel is what turns it on.
    animator->setEnabled(false);
    auto clip = std::make_shared<AnimationClip>();
    AnimationTrack grow;
    grow.property = AnimationTrack::Property::LocalScale;
    grow.channels[0] = Curve::linear(0, 0, 0.5f, 1);
    clip->tracks = {grow};
    animator->clip = clip;
    fade = &o.addBehaviour<Fade_Scenes>();
  });
  // Nothing above assigns this field: the component finds the animator on its own object.
  EXPECT_EQ(fade->animator, animator);
  EXPECT_FLOAT_EQ(fade->transitionDelayTime, 0.5f);
  fade->LoadLevel();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(fade->runningSequences(), 1);
  // 36 frames outlast both the 0.5 s delay and the 0.5 s growth of the x scale from 0 to 1.
  run(0.6);
  EXPECT_EQ(fade->runningSequences(), 0);
  EXPECT_FLOAT_EQ(fade->object().transform().localScale().x, 1);
  EXPECT_EQ(world.sceneIndex(), 0);
}

}  // namespace
}  // namespace dv::game
