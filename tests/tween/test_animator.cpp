/*
 * Checks curves on their own first, then an animator that plays clips of such curves on scene
 * objects. The fixture holds a root, its child and a colour that stands in for a drawn one, and
 * moves time on in fixed steps of a sixtieth of a second. Expected poses therefore follow from the
 * seconds run and the slope of each linear track.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/tween/animator.h"
#include "engine/tween/curve.h"

namespace dv {
namespace {

TEST(CurveTest, HoldsItsEndValuesOutsideTheKeys) {
  Curve c{{1, 2}, {3, 6}};
  EXPECT_FLOAT_EQ(c.evaluate(-5), 2);
  EXPECT_FLOAT_EQ(c.evaluate(1), 2);
  EXPECT_FLOAT_EQ(c.evaluate(3), 6);
  EXPECT_FLOAT_EQ(c.evaluate(10), 6);
  EXPECT_FLOAT_EQ(Curve{}.evaluate(1), 0);
}

TEST(CurveTest, SegmentsFollowTheKeysSlopes) {
  // Flat ends ease in and out: the middle of the segment is the middle value.
  Curve eased{{0, 0}, {2, 4}};
  // A straight line would give 1 at time 0.5, so a value below that shows the slow start.
  EXPECT_FLOAT_EQ(eased.evaluate(1), 2);
  EXPECT_LT(eased.evaluate(0.5f), 1);  // slow start
  // Slopes that match the line reproduce it exactly.
  Curve line = Curve::linear(0, 1, 4, 3);
  for (float t : {0.5f, 1.0f, 2.5f}) EXPECT_NEAR(line.evaluate(t), 1 + 0.5f * t, 1e-5f);
  // The slope leaving a key is the outgoing one; the slope arriving is the incoming one.
  Curve kinked{{0, 0, 0, 2}, {1, 1, -3, 0}};
  // Each slope is measured as a difference over this small step, taken just inside the segment at
  // either end.
  const float h = 1e-3f;
  EXPECT_NEAR((kinked.evaluate(h) - kinked.evaluate(0)) / h, 2, 0.01f);
  EXPECT_NEAR((kinked.evaluate(1) - kinked.evaluate(1 - h)) / h, -3, 0.01f);
}

TEST(CurveTest, KeysAreKeptInTimeOrder) {
  Curve c;
  c.addKey({2, 20});
  c.addKey({0, 0});
  c.addKey({1, 10});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_FLOAT_EQ(c.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(c.keys()[2].time, 2);
  EXPECT_FLOAT_EQ(c.endTime(), 2);
}

struct AnimatorTest : ::testing::Test {
  World world;
  // Members are initialised in the order declared: both objects need the world, and the cover
  // needs the root as its parent.
  SceneObject& root = world.createObject("Transition");
  SceneObject& cover = world.createObject("Cover", &root);
  Color coverColor{0, 0, 0, 0};

  void run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 1.25 seconds make 75 steps.
    int n = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }

  Animator& makeAnimator(bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = loop;
    AnimationTrack move;
    move.property = AnimationTrack::Property::LocalPosition;
    move.channels[0] = Curve::linear(0, 0, 1, 10);  // x only
    AnimationTrack fade;
    fade.target = "Cover";
    fade.property = AnimationTrack::Property::Color;
    fade.channels[3] = Curve::linear(0, 0, 0.5f, 1);
    clip->tracks = {move, fade};
    auto& a = root.addBehaviour<Animator>();
    // Switched off until the clip and the colour bindings are in place, so playback starts when a
    // test enables it.
    a.setEnabled(false);
    a.clip = clip;
    a.colorBinding.get = [this](SceneObject&) { return coverColor; };
    a.colorBinding.set = [this](SceneObject& o, const Color& c) {
      // The fade track names the cover, so the binding must be handed that child and not the root
      // that carries the animator.
      EXPECT_EQ(&o, &cover);
      coverColor = c;
    };
    return a;
  }
};

TEST_F(AnimatorTest, PlaysFromTheStartWhenEnabledAndHoldsTheEnd) {
  root.transform().setLocalPosition({0, 5, 7});
  Animator& a = makeAnimator(false);
  run(0.5f);
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0);  // not enabled yet
  a.setEnabled(true);
  EXPECT_TRUE(a.playing());
  run(0.5f);
  EXPECT_NEAR(root.transform().localPosition().x, 5, 0.01f);
  // Channels without keys keep what the object had.
  EXPECT_FLOAT_EQ(root.transform().localPosition().y, 5);
  EXPECT_FLOAT_EQ(root.transform().localPosition().z, 7);
  // The fade lasts only half as long as the move, so it has already reached its end while x is
  // halfway.
  EXPECT_NEAR(coverColor.a, 1, 1e-5f);
  EXPECT_FLOAT_EQ(coverColor.r, 0);
  run(1);
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 10);
  EXPECT_FALSE(a.playing());
  // Enabled again, it starts over.
  a.setEnabled(false);
  a.setEnabled(true);
  // No step runs in between, so enabling must itself apply the pose at time zero.
  EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0);
}

TEST_F(AnimatorTest, LoopingClipStartsOverAndSkipsMissingTargets) {
  Animator& a = makeAnimator(true);
  // Works on a copy of the clip, so the track is added before the animator gets to see it.
  auto clip = std::make_shared<AnimationClip>(*a.clip);
  AnimationTrack missing;
  missing.target = "Nowhere/Else";
  missing.channels[0] = Curve::linear(0, 0, 1, 1);
  clip->tracks.push_back(missing);
  a.clip = clip;
  a.setEnabled(true);
  run(1.25f);
  // After 1.25 seconds the one-second clip is 0.25 into its second round: 0.25 * 10 = 2.5.
  EXPECT_NEAR(root.transform().localPosition().x, 2.5f, 0.05f);
  EXPECT_TRUE(a.playing());
}

TEST_F(AnimatorTest, RotationAndScaleTracks) {
  auto clip = std::make_shared<AnimationClip>();
  AnimationTrack turn;
  turn.property = AnimationTrack::Property::LocalRotation;
  // Rotation channels hold Euler angles in degrees, and index 1 is the y axis.
  turn.channels[1] = Curve::linear(0, 0, 1, 90);
  AnimationTrack grow;
  grow.target = "Cover";
  grow.property = AnimationTrack::Property::LocalScale;
  for (int i = 0; i < 3; ++i) grow.channels[i] = Curve::linear(0, 1, 1, 2);
  clip->tracks = {turn, grow};
  root.addBehaviour<Animator>().clip = clip;
  run(1);
  EXPECT_NEAR(root.transform().localEulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(cover.transform().localScale().x, 2, 1e-4f);
}

}  // namespace
}  // namespace dv
