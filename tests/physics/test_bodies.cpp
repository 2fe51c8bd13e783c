/*
 * Runs rigid bodies through fixed steps of 0.02 s and compares their motion with values worked out
 * by hand. Each test builds its own World, adds a RigidBody and a collider to an object, steps,
 * and then reads the transform or the body. Covered are drag, falling and resting, kinematic
 * bodies, teleporting, frozen rotation and the properties offered through inspect. Tolerances
 * leave room for the solver, so a change of step length or integration order can shift the
 * expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/physics/contact_log.h"

namespace dv {
namespace {

using testing::steps;

struct DragCase {
  float drag;
  int steps;
};

class DragRule : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragRule, EachStepDividesVelocityByOnePlusDragTimesStep) {
  World world;
  auto& o = world.createObject("ball");
  auto& body = o.addBehaviour<RigidBody>(2.0f);
  o.addBehaviour<SphereCollider>(0.5f);
  // Without gravity the velocity stays along x, so speed() can be compared with the same figure as
  // velocity().x.
  body.setUseGravity(false);
  body.setDrag(GetParam().drag);
  body.setAngularDrag(GetParam().drag);
  body.setVelocity({10, 0, 0});
  body.setAngularVelocity({0, 4, 0});
  steps(world, GetParam().steps);
  // Each step divides by 1 + drag * 0.02. With drag 2 that is 1.04, so 10 m/s becomes 9.615 after
  // one step and about 1.41 after 50; drag 0 leaves the factor at exactly 1.
  double factor = std::pow(1.0 + GetParam().drag * 0.02, -GetParam().steps);
  EXPECT_NEAR(body.velocity().x, 10 * factor, 1e-3);
  EXPECT_NEAR(body.angularVelocity().y, 4 * factor, 1e-3);
  EXPECT_NEAR(body.speed(), 10 * factor, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Numbers, DragRule,
                         ::testing::Values(DragCase{0, 10}, DragCase{2, 1}, DragCase{2, 50},
                                           DragCase{0.4f, 50}, DragCase{10, 5}));

TEST(Bodies, DynamicBodyFallsAndRestsOnStaticGround) {
  World world;
  // The ground has a collider but no RigidBody, which makes it static.
  world.createObject("ground").addBehaviour<BoxCollider>(Vec3{20, 1, 20});
  auto& box = world.createObject("box");
  box.transform().setPosition({0, 3, 0});
  auto& body = box.addBehaviour<RigidBody>(5.0f);
  box.addBehaviour<BoxCollider>(Vec3{1, 1, 1});
  // 150 steps are 3 s. The 2 m drop takes about 0.64 s, which leaves the box more than 2 s to
  // settle.
  steps(world, 150);
  // Ground top at 0.5, box half height 0.5.
  EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
  EXPECT_LT(body.speed(), 0.05f);
}

TEST(Bodies, KinematicBodyFollowsItsObjectAndIgnoresForces) {
  World world;
  auto& o = world.createObject("lift");
  auto& body = o.addBehaviour<RigidBody>(5.0f);
  o.addBehaviour<BoxCollider>();
  body.setKinematic(true);
  // On a 5 kg dynamic body this impulse would give 20 m/s, or about 4 m of rise in the ten steps
  // below.
  body.addImpulse({0, 100, 0});
  steps(world, 10);
  EXPECT_EQ(o.transform().position(), Vec3{});
  o.transform().setPosition({1, 2, 3});
  steps(world, 1);
  EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 3}));

  // Released, it falls.
  body.setKinematic(false);
  // In 0.2 s the body falls about 0.2 m, from y = 2 to roughly 1.8.
  steps(world, 10);
  EXPECT_LT(o.transform().position().y, 1.9f);
}

TEST(Bodies, SettingThePositionTeleportsAndKeepsTheVelocity) {
  World world;
  auto& o = world.createObject("ball");
  auto& body = o.addBehaviour<RigidBody>();
  o.addBehaviour<SphereCollider>();
  body.setUseGravity(false);
  body.setVelocity({1, 0, 0});
  steps(world, 5);
  o.transform().setPosition({100, 0, 0});
  steps(world, 1);
  // One step at 1 m/s adds 0.02 m to the new place. The jump of nearly 100 m must not be taken for
  // motion and show up in the velocity.
  EXPECT_NEAR(o.transform().position().x, 100.02f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1, 1e-5f);
}

TEST(Bodies, FrozenRotationIgnoresAnOffCentreImpulse) {
  World world;
  auto& o = world.createObject("farmer");
  auto& body = o.addBehaviour<RigidBody>(70.0f);
  o.addBehaviour<CapsuleCollider>(0.3f, 1.8f);
  body.setUseGravity(false);
  body.setFrozenRotation(true, true, true);
  // The push acts 0.8 m above the object's origin, so an unfrozen body would tip over. 50 / 70 is
  // about 0.71 m/s, or 0.14 m in ten steps, which clears the 0.05 m bound below.
  body.addImpulseAt({50, 0, 0}, {0, 0.8f, 0});
  steps(world, 10);
  EXPECT_GT(o.transform().position().x, 0.05f);
  EXPECT_LT(angleBetween(o.transform().rotation(), Quat::identity()), 1e-3f);
}

TEST(Bodies, ConsoleReadsAndWritesBodyProperties) {
  World world;
  auto& o = world.createObject("truck");
  auto& body = o.addBehaviour<RigidBody>();
  // Asks the body for one property by name. The result is used after the local Inspector is gone,
  // so it must not depend on it.
  auto field = [&](const char* name) {
    Inspector in(name);
    body.inspect(in);
    return in.result();
  };
  ASSERT_TRUE(field("drag")->set(Value::number(0.4)));
  EXPECT_FLOAT_EQ(body.drag(), 0.4f);
  ASSERT_TRUE(field("kinematic")->set(Value::boolean(true)));
  EXPECT_TRUE(body.isKinematic());
  EXPECT_TRUE(field("kinematic")->get().b);
  body.setKinematic(false);
  body.setVelocity({3, 4, 0});
  // (3, 4, 0) has length 5. No step runs after setVelocity, so neither gravity nor drag has
  // touched the value yet.
  EXPECT_FLOAT_EQ(static_cast<float>(field("speed")->get().f), 5);
  EXPECT_EQ(field("velocity")->get().v, (Vec3{3, 4, 0}));
}

}  // namespace
}  // namespace dv
