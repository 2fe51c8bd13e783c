/*
 * Checks which trigger entries and collisions the physics step reports, and to whom. ContactLog
 * behaviours on the objects collect the events, and the tests count them after a number of 0.02 s
 * steps. The fixture moves a kinematic car in and out of a trigger box; the other tests let bodies
 * fall on static ground. In both groups an event marks the beginning of a contact, so staying
 * inside or lying at rest adds none.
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

using testing::ContactLog;
using testing::steps;

// A goal-like trigger volume at the origin and a kinematic "car" that the test moves.
class TriggerVolume : public ::testing::Test {
 protected:
  // The goal spans x from -2 to 2 and the car is 2 wide, so they overlap while the car's x is
  // within 3 of the origin. At 10 it is well clear.
  TriggerVolume() {
    auto& goal = world.createObject("goal");
    goalLog = &goal.addBehaviour<ContactLog>();
    goalBox = &goal.addBehaviour<BoxCollider>(Vec3{4, 4, 4});
    goalBox->setTrigger(true);
    car = &world.createObject("car");
    car->transform().setPosition({10, 0, 0});
    carLog = &car->addBehaviour<ContactLog>();
    car->addBehaviour<RigidBody>(1000.0f).setKinematic(true);
    carBox = &car->addBehaviour<BoxCollider>(Vec3{2, 1, 4});
  }
  // A new position counts only once the world has stepped, so place runs three steps before a test
  // reads the logs. The car is kinematic and stays where it was put.
  void place(float x) {
    car->transform().setPosition({x, 0, 0});
    steps(world, 3);
  }

  World world;
  ContactLog* goalLog;
  ContactLog* carLog;
  BoxCollider* goalBox;
  BoxCollider* carBox;
  SceneObject* car;
};

TEST_F(TriggerVolume, ReportsOneEntryPerEntryToBothObjects) {
  place(10);
  EXPECT_TRUE(goalLog->entered.empty());
  place(0);
  place(0.5f);  // still inside: no new entry
  EXPECT_EQ(goalLog->entered, std::vector<std::string>{"car"});
  EXPECT_EQ(carLog->entered, std::vector<std::string>{"goal"});
  // Leaving and coming back makes a second entry, though leaving by itself is not logged.
  place(10);
  place(1);
  EXPECT_EQ(goalLog->entered.size(), 2u);
  EXPECT_TRUE(goalLog->collisions.empty()) << "a trigger volume never collides";
}

TEST_F(TriggerVolume, SwitchedOffColliderReportsNothing) {
  goalBox->setEnabled(false);
  place(0);
  EXPECT_TRUE(goalLog->entered.empty());
  EXPECT_TRUE(carLog->entered.empty());

  // Back on while the car is inside: it enters now.
  goalBox->setEnabled(true);
  steps(world, 2);
  EXPECT_EQ(goalLog->entered.size(), 1u);

  // Now the car's own collider is the one switched off. The count stays at 1 because both sides
  // must be enabled for an entry.
  place(10);
  carBox->setEnabled(false);
  place(0);
  EXPECT_EQ(goalLog->entered.size(), 1u);
}

TEST_F(TriggerVolume, AHiddenTriggerReportsNothing) {
  // Here the whole object is made inactive while its collider stays enabled, and that alone must
  // silence the trigger.
  goalBox->object().setActive(false);
  place(0);
  EXPECT_TRUE(carLog->entered.empty());
}

TEST(Collisions, ReportContactNormalAndRelativeVelocityToBothSides) {
  World world;
  auto& ground = world.createObject("ground");
  auto& groundLog = ground.addBehaviour<ContactLog>();
  ground.addBehaviour<BoxCollider>(Vec3{20, 1, 20});  // top face at y = 0.5
  auto& ball = world.createObject("ball");
  ball.transform().setPosition({0, 5.5f, 0});
  auto& ballLog = ball.addBehaviour<ContactLog>();
  auto& body = ball.addBehaviour<RigidBody>(1.0f);
  ball.addBehaviour<SphereCollider>(0.5f);

  // 100 steps are 2 s. The ball lands after about 0.96 s, so it then lies on the ground for a
  // second without adding another collision.
  steps(world, 100);
  ASSERT_EQ(ballLog.collisions.size(), 1u) << "resting on the ground is one collision";
  // The reference stays valid because no further step runs that could grow the vector.
  const Collision& c = ballLog.collisions.front();
  EXPECT_EQ(c.object, &ground);
  // The ground has a collider but no RigidBody, so there is no body to name.
  EXPECT_EQ(c.body, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3) << "from the ground towards the ball";
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.1f);  // the first step sinks in a little
  // Falling 4.5 m: about sqrt(2 g h) = 9.4 m/s downwards, so the ground rises at that rate.
  EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2 * 9.81f * 4.5f), 0.3f);
  EXPECT_NEAR(c.relativeVelocity.x, 0, 1e-3);

  // The ground gets the same contact seen from its own side: the other object is the ball, and
  // normal and relative velocity change sign.
  ASSERT_EQ(groundLog.collisions.size(), 1u);
  const Collision& g = groundLog.collisions.front();
  EXPECT_EQ(g.object, &ball);
  EXPECT_EQ(g.body, &body);
  EXPECT_NEAR(g.contacts[0].normal.y, -1, 1e-3);
  EXPECT_NEAR(g.relativeVelocity.y, -c.relativeVelocity.y, 1e-4);
}

TEST(Collisions, PartedAndMetAgainIsASecondCollision) {
  World world;
  world.createObject("ground").addBehaviour<BoxCollider>(Vec3{20, 1, 20});
  auto& ball = world.createObject("ball");
  ball.transform().setPosition({0, 1.5f, 0});
  auto& log = ball.addBehaviour<ContactLog>();
  auto& body = ball.addBehaviour<RigidBody>(1.0f);
  ball.addBehaviour<SphereCollider>(0.5f);
  // The ball drops 0.5 m and lands after about 0.32 s, so the first collision is well past when it
  // is thrown up again.
  steps(world, 60);
  // At 5 m/s upwards the flight lasts about 1 s (2 * 5 / 9.81), which fits in the 2.4 s that
  // follow and brings the second landing.
  body.setVelocity({0, 5, 0});
  steps(world, 120);
  EXPECT_EQ(log.collisions.size(), 2u);
}

TEST(Collisions, LayersThatDoNotMeetPassThrough) {
  World world;
  auto& physics = world.service<PhysicsWorld>();
  // Set as (0, 8) and read back as (8, 0) below: the rule holds in both directions. The ground
  // keeps the default layer, 0.
  physics.setLayersCollide(0, 8, false);
  EXPECT_FALSE(physics.layersCollide(8, 0));
  EXPECT_EQ(physics.collisionMask(8) & layerBit(0), 0u);
  world.createObject("ground").addBehaviour<BoxCollider>(Vec3{20, 1, 20});
  auto& ghost = world.createObject("ghost");
  ghost.setLayer(8);
  ghost.transform().setPosition({0, 2, 0});
  auto& log = ghost.addBehaviour<ContactLog>();
  ghost.addBehaviour<RigidBody>();
  ghost.addBehaviour<SphereCollider>(0.5f);
  // In 1.2 s of free fall the ghost drops about 7 m from y = 2, far past the slab.
  steps(world, 60);
  EXPECT_LT(ghost.transform().position().y, -1);
  EXPECT_TRUE(log.collisions.empty());
}

TEST(Collisions, ChildCollidersMoveWithTheParentsBody) {
  World world;
  world.createObject("ground").addBehaviour<BoxCollider>(Vec3{20, 1, 20});
  auto& cart = world.createObject("cart");
  cart.transform().setPosition({0, 3, 0});
  auto& log = cart.addBehaviour<ContactLog>();
  cart.addBehaviour<RigidBody>(10.0f);
  // The child has a collider but no RigidBody of its own, so its box becomes part of the cart's
  // body.
  auto& wheel = world.createObject("wheel", &cart);
  wheel.transform().setLocalPosition({0, -1, 0});
  wheel.addBehaviour<BoxCollider>(Vec3{2, 1, 2});
  steps(world, 120);
  // The child box (1 m below the origin, 0.5 half height) stands on the ground top at 0.5.
  EXPECT_NEAR(cart.transform().position().y, 2.0f, 0.03f);
  ASSERT_FALSE(log.collisions.empty());
  // The collision arrives at the cart, which holds the body and the log, while the contact names
  // the child's collider that touched.
  EXPECT_EQ(log.collisions[0].contacts[0].thisCollider, wheel.get<BoxCollider>());
}

}  // namespace
}  // namespace dv
