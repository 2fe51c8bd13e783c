/*
 * Starts tweens on an object, steps the world at 60 steps a second and checks where the value
 * stands part way and at the end. The tweens are carried on by the world's steps, except in the
 * test of huge steps, which advances a Tween by hand. Counting the TweenRunner's tweens shows
 * whether one is still held.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace dv {
namespace {

struct TweenTest : ::testing::Test {
  World world;
  SceneObject& obj = world.createObject("crate");
  void run(float seconds) {
    // Adding a half rounds to the nearest step, so a product just under a whole number does not
    // lose one: 0.6 seconds are 36 steps.
    int n = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
};

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweenTest, MoveLandsOnItsEndValueAndCallsBackOnce) {
  int done = 0;
  tweenLocalMove(obj, {3, 0, 6}, 1.0f).onComplete([&] { ++done; });
  run(0.5f);
  Vec3 mid = obj.transform().localPosition();
  EXPECT_GT(mid.x, 0.0f);
  EXPECT_LT(mid.x, 3.0f);
  run(1.0f);
  expectNear(obj.transform().localPosition(), {3, 0, 6});
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, PathRunsThroughEveryPointAtEvenSpeed) {
  tweenLocalPath(obj, {{10, 0, 0}, {10, 0, 10}}, 2.0f).setEase(Ease::Linear);
  // Both legs are 10 long, so half the time ends at the corner.
  run(1.0f);
  expectNear(obj.transform().localPosition(), {10, 0, 0}, 0.01f);
  run(1.0f);
  expectNear(obj.transform().localPosition(), {10, 0, 10});
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  obj.transform().setLocalEulerAngles({0, 350, 0});
  tweenLocalRotate(obj, {0, 10, 0}, 1.0f).setEase(Ease::Linear);
  run(0.5f);
  // Half way through 350 -> 10 is 0, not 180.
  EXPECT_LT(angleBetween(obj.transform().localRotation(), Quat::identity()), 0.5f);
  run(0.5f);
  EXPECT_LT(angleBetween(obj.transform().localRotation(), Quat::euler(0, 10, 0)), 1e-3f);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToStart) {
  obj.transform().setLocalScale({1, 1, 1});
  tweenPunchScale(obj, {0.2f, 0.2f, 0.2f}, 1.0f, 4, 0.5f);
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    world.step(1.0f / 60);
    // The peak lies somewhere between start and end, so every step is sampled; the check below
    // asks for more than half of the 0.2 punch.
    largest = std::max(largest, obj.transform().localScale().x);
  }
  EXPECT_GT(largest, 1.1f);
  expectNear(obj.transform().localScale(), {1, 1, 1});
}

TEST_F(TweenTest, EndlessLoopsKeepGoingAndYoyoComesBack) {
  int done = 0;
  tweenLocalMove(obj, {1, 0, 0}, 0.5f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
  run(1.0f);  // out and back
  EXPECT_NEAR(obj.transform().localPosition().x, 0.0f, 1e-4f);
  run(0.5f);
  EXPECT_NEAR(obj.transform().localPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(world.service<TweenRunner>().count(), 1);
}

TEST_F(TweenTest, AStepOfManyLoopsEndsThemAtOnceWhereSmallStepsWouldHaveLanded) {
  // After 1e6 + 1.25 seconds 1000001 loops are done, an odd count, so the yoyo is on its way back
  // at 1 - 0.25 = 0.75. 3e9 loops are more than a 32-bit int can count. An even number of yoyo
  // loops finishes at 0, where it began.
  const struct {
    const char* name;
    int loops;
    LoopType type;
    float step;
    float x;  // where 1-second loops out to 1 leave the value after `step`
    bool finished;
  } cases[] = {
      {"endless yoyo, an even count", -1, LoopType::Yoyo, 1e6f + 0.25f, 0.25f, false},
      {"endless yoyo, an odd count", -1, LoopType::Yoyo, 1e6f + 1.25f, 0.75f, false},
      {"endless restart", -1, LoopType::Restart, 3e9f, 0.0f, false},
      {"past the last of many loops", 2000000000, LoopType::Yoyo, 1e30f, 0.0f, true},
      {"within many loops", 2000000000, LoopType::Restart, 1e6f + 0.5f, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float x = 0;
    int applied = 0;
    Tween tween(&obj, 1.0f, {}, [&](float e, bool) {
      x = e;
      ++applied;
    });
    tween.setEase(Ease::Linear).setLoops(c.loops, c.type);
    // advance returns true while the tween has more to play.
    EXPECT_EQ(tween.advance(c.step), !c.finished);
    EXPECT_NEAR(x, c.x, 0.01f);
    // The loops in between are passed over, not played one by one.
    EXPECT_LE(applied, 2);
  }
}

TEST_F(TweenTest, RunsOnWhileHiddenAndGoesWithItsObject) {
  tweenLocalMove(obj, {2, 0, 0}, 1.0f);
  obj.setActive(false);
  run(1.0f);
  EXPECT_NEAR(obj.transform().localPosition().x, 2.0f, 1e-4f);
  tweenLocalMove(obj, {5, 0, 0}, 1.0f);
  // The second tween has most of its second left, so a count of zero after 0.1 seconds comes from
  // the object's end, not its own.
  obj.destroy();
  run(0.1f);
  EXPECT_EQ(world.service<TweenRunner>().count(), 0);
}

TEST_F(TweenTest, TimeScaleZeroHoldsAScaledTweenButNotAnUnscaledOne) {
  SceneObject& other = world.createObject("other");
  tweenLocalMove(obj, {1, 0, 0}, 0.5f);
  tweenLocalMove(other, {1, 0, 0}, 0.5f).setUnscaled(true);
  Time::scale = 0;
  run(1.0f);
  EXPECT_EQ(obj.transform().localPosition().x, 0.0f);
  EXPECT_NEAR(other.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, FloatTweenReadsItsStartWhenItBegins) {
  float fill = 0.25f;
  tweenFloat(
      obj, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f)
      .setDelay(0.5f)
      .setEase(Ease::Linear);
  fill = 0.5f;  // changed before the delay ends
  run(1.0f);
  // Half a second of delay leaves half of the tween: midway from 0.5 to 1 is 0.75. A start read at
  // creation, 0.25, would give 0.625.
  EXPECT_NEAR(fill, 0.75f, 0.02f);
  run(0.6f);
  EXPECT_FLOAT_EQ(fill, 1.0f);
}

}  // namespace
}  // namespace dv
