/*
 * Checks when FanRotate turns its object and when L8Trigger hides the car. A fan on a rigid body
 * turns only while the body moves faster than 1 m/s, and one without a body turns at all times.
 * L8Trigger starts a separate one-second wait at each entry of the player, which the last case
 * proves by overlapping two of them.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/setpieces/fan_rotate.h"
#include "game/setpieces/l8_trigger.h"

namespace dv::game {
namespace {

TEST(FanRotate, OnABodyTurnsOnlyAboveOneMetreASecond) {
  struct Case {
    float speed;
    bool turns;
  };
  for (Case c : {Case{0, false}, Case{1.0f, false}, Case{1.01f, true}}) {
    World world;
    auto& wheel = world.createObject("Wheel");
    auto& body = wheel.addBehaviour<RigidBody>(10.0f);
    body.setUseGravity(false);
    wheel.addBehaviour<SphereCollider>(0.4f);
    auto& fan = wheel.addBehaviour<FanRotate>();
    fan.RotateAxis = FanRotate::Axis::X;
    fan.speed = 180;
    body.setVelocity({0, 0, c.speed});
    Quat before = wheel.transform().rotation();
    world.step(1.0f / 60);
    // Set again because the physics step may have changed it, and 1.01 is only just above the
    // limit.
    body.setVelocity({0, 0, c.speed});
    world.step(1.0f / 60);
    // At 180 degrees a second one frame turns the wheel by 3, so 1 degree clearly tells turning
    // from standing.
    EXPECT_EQ(angleBetween(before, wheel.transform().rotation()) > 1.0f, c.turns) << c.speed;
  }
}

TEST(FanRotate, WithoutABodyAlwaysTurns) {
  World world;
  auto& fan = world.createObject("Fan").addBehaviour<FanRotate>();
  fan.speed = 60;
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  // 60 degrees a second over 60 frames is one degree a frame.
  EXPECT_NEAR(angleBetween(Quat::identity(), fan.transform().rotation()), 60, 0.1f);
}

TEST(L8Trigger, EachPlayerEntryHidesTheCarOneSecondLater) {
  World world;
  SceneObject* car = nullptr;
  SceneObject* player = nullptr;
  world.build([&] {
    car = &world.createObject("Gaari");
    auto& zone = world.createObject("Zone");
    zone.addBehaviour<BoxCollider>(Vec3{4, 4, 4}).setTrigger(true);
    zone.addBehaviour<L8Trigger>().Gaari = car;
    player = &world.createObject("Player");
    player->setTag("Player");
    player->addBehaviour<RigidBody>(10.0f).setUseGravity(false);
    player->addBehaviour<BoxCollider>(Vec3{1, 1, 1});
    // The zone reaches 2 from the origin on each side, so the player starts well outside it.
    player->transform().setPosition({0, 0, -10});
  });
  // The player is placed, not driven, so the physics gets two steps to notice the overlap and
  // report it; leave does the same on the way out.
  auto enter = [&] {
    player->transform().setPosition({0, 0, 0});
    world.step(1.0f / 60);
    world.step(1.0f / 60);
  };
  auto leave = [&] {
    player->transform().setPosition({0, 0, -10});
    world.step(1.0f / 60);
    world.step(1.0f / 60);
  };
  enter();
  // The player has to leave, as staying inside would not count as a second entry.
  leave();
  for (int i = 0; i < 26; ++i) world.step(1.0f / 60);  // half a second after the first entry
  enter();  // frames 31 and 32
  for (int i = 0; i < 27; ++i) world.step(1.0f / 60);
  EXPECT_TRUE(car->activeSelf());  // frame 59: not yet a second since the first entry
  for (int i = 0; i < 4; ++i) world.step(1.0f / 60);
  EXPECT_FALSE(car->activeSelf());  // the first sequence
  // Switched on by hand at frame 63. The second entry, at frame 31 or 32, falls due at about 92,
  // and the loop runs to 95.
  car->setActive(true);
  for (int i = 0; i < 32; ++i) world.step(1.0f / 60);
  EXPECT_FALSE(car->activeSelf());  // the second one hides it again
}

}  // namespace
}  // namespace dv::game
