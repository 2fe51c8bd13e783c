/*
 * Pins down the rotation conventions that the quaternion code must keep: the sign of positive
 * angles, the order of the Euler axes, what a product means and which way round a blend goes. The
 * tests turn known vectors and compare them through expectNear, or compare two rotations with
 * angleBetween. Euler angles are in degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/quat.h"

namespace dv {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Rotation, PositiveAngleSignRules) {
  struct Case {
    const char* rule;
    Vec3 euler;
    Vec3 from;
    Vec3 to;
  };
  const Case cases[] = {
      {"about up: forward turns towards right", {0, 90, 0}, Vec3::forward(), Vec3::right()},
      {"about right: forward turns towards down", {90, 0, 0}, Vec3::forward(), Vec3::down()},
      {"about forward: up turns towards left", {0, 0, 90}, Vec3::up(), Vec3::left()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    expectNear(Quat::euler(c.euler) * c.from, c.to);
    // A small positive angle leans the same way.
    Vec3 small = Quat::euler(c.euler * (10.0f / 90.0f)) * c.from;
    // At 10 degrees the lean is sin 10 = 0.17, just over the bound; a turn the wrong way would
    // give a negative value.
    EXPECT_GT(dot(small, c.to), 0.15f);
  }
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  Vec3 e{30, 50, 70};
  Quat composed = Quat::angleAxis(e.y, Vec3::up()) * Quat::angleAxis(e.x, Vec3::right()) *
                  Quat::angleAxis(e.z, Vec3::forward());
  Vec3 v{0.3f, -0.2f, 0.9f};
  expectNear(Quat::euler(e) * v, composed * v);
  // z first: rolling then pitching differs from pitching then rolling.
  Quat xThenZ = Quat::angleAxis(e.z, Vec3::forward()) * Quat::angleAxis(e.x, Vec3::right());
  EXPECT_GT((Quat::euler({e.x, 0, e.z}) * v - xThenZ * v).length(), 0.05f);
}

TEST(Rotation, ProductAppliesRightOperandInLeftFrame) {
  Quat yaw = Quat::euler(0, 90, 0);
  Quat pitch = Quat::euler(90, 0, 0);
  // Pitch in the yawed frame: forward first turns down, then the yaw leaves down alone.
  expectNear((yaw * pitch) * Vec3::forward(), Vec3::down());
  // Read right to left: the yaw turns forward to right, and the pitch, being about right, then
  // leaves it alone.
  expectNear((pitch * yaw) * Vec3::forward(), Vec3::right());
}

TEST(Rotation, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 0}, {45, 180, 90}, {80, 10, 300}};
  for (Vec3 e : cases) {
    Quat q = Quat::euler(e);
    Quat back = Quat::euler(q.eulerAngles());
    // Different Euler triples can describe one rotation, so the rotations are compared and not the
    // three angles.
    EXPECT_LT(angleBetween(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
  // A yaw of -90 has to read back as its positive equal, 270.
  expectNear(Quat::euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
}

TEST(Rotation, LookRotationFacesTargetWithWorldUp) {
  Vec3 dir = Vec3{1, 0.5f, 2}.normalized();
  Quat q = Quat::lookRotation(dir);
  expectNear(q * Vec3::forward(), dir);
  EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);  // no roll
  EXPECT_GT((q * Vec3::up()).y, 0.0f);
}

TEST(Rotation, InterpolationClampsAndTakesShortWay) {
  Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
  // The short way from 10 to 350 is 20 degrees through 0, so half way is no rotation; the long way
  // would pass 180.
  EXPECT_LT(angleBetween(nlerp(a, b, 0.5f), Quat::identity()), 0.01f);
  EXPECT_LT(angleBetween(nlerp(a, b, 2.0f), b), 0.01f);
  EXPECT_LT(angleBetween(nlerp(a, b, -1.0f), a), 0.01f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -0.5f), 2.0f);
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
}

}  // namespace
}  // namespace dv
