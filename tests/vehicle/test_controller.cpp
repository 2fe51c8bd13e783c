/*
 * Drives simulated cars over flat ground and checks speed, gears, steering, wheel models, player
 * input and collision events. makeCar builds a car that takes its inputs from the test, and
 * steps() advances physics in fixed 0.02 s ticks, so 50 steps are one second. The Driving fixture
 * first lets one car settle, while the Vehicles tests make two to tell the player's from another.
 * The player's vehicle and its collision event are reached through the class and not through a
 * world, so a subscriber must be removed before its test ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/player_vehicle_input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/vehicle/test_course.h"

namespace dv {
namespace {

using testing::buildFlatGround;

void steps(World& world, int n) {
  for (int i = 0; i < n; ++i) world.step(0.02f);
}

// A plain 1.2 t car: a box body on four wheels, rear-wheel drive.
VehicleController& makeCar(World& world, const char* name, Vec3 at, bool player = true) {
  // Filled in by the build callback, which has to run before the function returns. The world owns
  // the car, so the returned reference is good only as long as the world is.
  VehicleController* c = nullptr;
  // Inside a build the controller sees its wheels when it is first enabled.
  world.build([&] {
    auto& car = world.createObject(name);
    car.transform().setPosition(at);
    car.addBehaviour<RigidBody>();
    // The box is 0.8 high around y 0.9, so its underside is at 0.5. That keeps the body off the
    // ground and leaves the wheels to carry the car.
    car.addBehaviour<BoxCollider>(Vec3{1.8f, 0.8f, 4}, Vec3{0, 0.9f, 0});
    c = &car.addBehaviour<VehicleController>();
    c->playerControlled = player;
    // Makes the controller use the `inputs` a test writes instead of reading the player's
    // controls.
    c->externalInputs = true;
    c->tuning.mass = 1200;
    c->tuning.centerOfMass = {0, 0.45f, 0};
    for (float z : {1.3f, -1.3f})
      for (float x : {-0.8f, 0.8f}) {
        auto& wheel =
            world.createObject(x < 0 ? (z > 0 ? "FL" : "RL") : (z > 0 ? "FR" : "RR"), &car);
        // The sign of z picks the axle: z 1.3 sets just the first flag, and z -1.3 sets the other
        // two. The wheel centre starts at its radius, 0.35, so it just touches the ground when the
        // car is placed at y 0.
        c->wheels.push_back({&wheel, {x, 0.35f, z}, 0.35f, z > 0, z < 0, z < 0});
      }
  });
  return *c;
}

// Signed, unlike speed(): negative when the car moves backwards, which is how the tests tell
// reverse from forward.
float forwardSpeed(VehicleController& c) {
  return dot(c.body()->velocity(), c.transform().forward());
}

class Driving : public ::testing::Test {
 protected:
  Driving() {
    buildFlatGround(world);
    car = &makeCar(world, "car", {0, 0, 0});
    // Half a second. Without it the first checks would also measure the car dropping onto its
    // suspension.
    steps(world, 25);  // settle on the springs
  }
  World world;
  VehicleController* car;
};

TEST_F(Driving, SpeedIsTheBodysSpeedInKilometresPerHour) {
  struct Case {
    Vec3 velocity;
    float kmh;
  };
  // Speed is the length of the velocity, whatever its direction: {3, 0, 4} has length 5, and 5 *
  // 3.6 = 18, the same as for -5 along z.
  for (Case c : {Case{{0, 0, 10}, 36}, Case{{0, 0, -5}, 18}, Case{{3, 0, 4}, 18}, Case{{}, 0}}) {
    car->body()->setVelocity(c.velocity);
    EXPECT_NEAR(car->speed(), c.kmh, 1e-3f) << c.velocity.x << " " << c.velocity.z;
    EXPECT_NEAR(car->speed(), car->body()->speed() * 3.6f, 1e-4f);
  }
}

TEST_F(Driving, DirectionFollowsTheGear) {
  EXPECT_EQ(car->direction(), 1) << "a parked car sits in a forward gear";
  car->inputs.throttle = 1;
  steps(world, 100);
  EXPECT_EQ(car->direction(), 1);
  EXPECT_GT(forwardSpeed(*car), 5);

  // Holding the brake stops it, shifts through neutral and backs it up.
  car->inputs = {};
  car->inputs.brake = 1;
  bool sawNeutral = false;
  // Goes one step at a time so that a brief neutral is not missed, and gives up after 300 steps,
  // or six seconds, if reverse never comes.
  for (int i = 0; i < 300 && car->direction() != -1; ++i) {
    steps(world, 1);
    sawNeutral = sawNeutral || car->direction() == 0;
  }
  EXPECT_TRUE(sawNeutral);
  // Stops here if the loop ran out, as the checks below only make sense in reverse.
  ASSERT_EQ(car->direction(), -1);
  steps(world, 100);
  EXPECT_LT(forwardSpeed(*car), -1) << "in reverse the held brake drives backwards";
  EXPECT_GT(car->speed(), 0) << "km/h never goes negative";

  // The throttle brakes it, then takes it back into a forward gear.
  car->inputs = {};
  car->inputs.throttle = 1;
  for (int i = 0; i < 300 && car->direction() != 1; ++i) steps(world, 1);
  EXPECT_EQ(car->direction(), 1);
  steps(world, 60);
  EXPECT_GT(forwardSpeed(*car), 1);
}

TEST_F(Driving, ReverseInputSelectsReverse) {
  car->inputs.reverse = true;
  car->inputs.throttle = 1;
  steps(world, 120);
  EXPECT_EQ(car->direction(), -1);
  EXPECT_LT(forwardSpeed(*car), -1);
  // Allows 1 km/h above the limit, so a slight overshoot does not fail the test.
  EXPECT_LE(car->speed(), car->tuning.reverseTopSpeed + 1);
}

TEST_F(Driving, SteeringRightTurnsRightAndFadesWithSpeed) {
  car->inputs.steer = 1;
  // The car is standing still here, so the wheels should reach the full angle with no fading.
  steps(world, 30);
  EXPECT_NEAR(car->steerAngle(), car->tuning.maxSteerAngle, 0.1f);

  car->inputs = {};
  car->inputs.throttle = 1;
  steps(world, 400);
  // Makes sure the car is fast enough for the fade to matter; a slow car would steer wide and fail
  // the next check for the wrong reason.
  ASSERT_GT(car->speed(), car->tuning.steerFadeSpeed * 0.8f);
  car->inputs.steer = 1;
  steps(world, 30);
  EXPECT_LT(car->steerAngle(), car->tuning.maxSteerAngle * 0.5f);
  EXPECT_GT(car->steerAngle(), car->tuning.highSpeedSteerAngle - 1e-3f);
  // The car set off along +z, so any x in its forward direction comes from the turn.
  Vec3 heading = car->transform().forward();
  EXPECT_GT(heading.x, 0.05f) << "a positive steer turns forward towards the right";
}

TEST_F(Driving, WheelModelsRideOnTheWheels) {
  SceneObject* fl = car->frontLeftWheel();
  ASSERT_NE(fl, nullptr);
  EXPECT_EQ(fl->name(), "FL");
  // Measured in the car's own space, so the result does not depend on where the car has settled.
  Vec3 local = car->transform().inverseTransformPoint(fl->transform().position());
  EXPECT_NEAR(local.x, -0.8f, 1e-3f);
  EXPECT_NEAR(local.z, 1.3f, 1e-3f);
  EXPECT_GT(local.y, 0.35f) << "the loaded spring lifts the wheel into the body";
  EXPECT_LT(local.y, 0.35f + car->tuning.suspensionTravel + 1e-3f);

  car->inputs.throttle = 1;
  steps(world, 20);
  EXPECT_GT(angleBetween(fl->transform().rotation(), car->transform().rotation()), 1)
      << "a rolling wheel turns about its axle";
}

TEST(VehicleSettings, PlayerControlsBecomeInputs) {
  World world;
  Input& input = world.service<Input>();
  // Only its address matters: it identifies who is holding an input, so clearSource can drop both
  // buttons at once.
  int source = 0;
  input.setButtonSource("Accelerate", &source, true);
  input.setButtonSource("SteerLeft", &source, true);
  VehicleInputs in = readPlayerVehicleInputs(input);
  EXPECT_FLOAT_EQ(in.throttle, 1);
  EXPECT_FLOAT_EQ(in.brake, 0);
  EXPECT_FLOAT_EQ(in.steer, -1);
  input.clearSource(&source);
  // One axis serves both pedals: -0.5 becomes a brake of 0.5 and leaves the throttle at 0.
  input.setAxisSource("Vertical", &source, -0.5f);
  in = readPlayerVehicleInputs(input);
  EXPECT_FLOAT_EQ(in.throttle, 0);
  EXPECT_FLOAT_EQ(in.brake, 0.5f);
}

TEST(Vehicles, OnlyThePlayersVehicleReadsThePlayersControls) {
  World world;
  buildFlatGround(world);
  Input& input = world.service<Input>();
  auto& parked = makeCar(world, "parked", {-10, 0, 0}, false);
  auto& mine = makeCar(world, "mine", {10, 0, 0}, true);
  // Back to reading the shared controls, so the only thing that sets the cars apart is the
  // playerControlled flag.
  parked.externalInputs = mine.externalInputs = false;
  EXPECT_EQ(VehicleController::playerVehicle(), &mine);
  int source = 0;
  input.setButtonSource("Accelerate", &source, true);
  steps(world, 100);
  EXPECT_GT(mine.speed(), 10);
  EXPECT_LT(parked.speed(), 0.5f);
  mine.object().setActive(false);
  // A deactivated car is no longer the player's vehicle, and the parked one does not take its
  // place.
  EXPECT_EQ(VehicleController::playerVehicle(), nullptr);
}

TEST(Vehicles, CollisionEventOnlyForThePlayersVehicleWithContacts) {
  World world;
  buildFlatGround(world);
  for (float x : {-10.0f, 10.0f}) {
    auto& wall = world.createObject("wall");
    wall.transform().setPosition({x, 1, 12});
    wall.addBehaviour<BoxCollider>(Vec3{6, 2, 1});
  }
  auto& other = makeCar(world, "other", {-10, 0, 0}, false);
  auto& mine = makeCar(world, "mine", {10, 0, 0}, true);
  std::vector<std::string> seen;
  std::vector<size_t> contacts;
  // The handler refers to `seen` and `contacts` on this stack frame, so it has to be unsubscribed
  // before they go.
  int token =
      VehicleController::playerCollision.subscribe([&](VehicleController& v, const Collision& c) {
        seen.push_back(v.object().name());
        contacts.push_back(c.contacts.size());
      });
  other.inputs.throttle = mine.inputs.throttle = 1;
  steps(world, 200);
  // The wall's near face is at z 11.5 and the car's nose is 2 ahead of its origin, so they meet at
  // about z 9.5. This shows the other car had a collision to report.
  EXPECT_GT(other.object().transform().position().z, 8) << "the other car reached its wall";
  // Without this the two loops below would pass on empty lists.
  ASSERT_FALSE(seen.empty());
  for (auto& name : seen) EXPECT_EQ(name, "mine");
  for (size_t n : contacts) EXPECT_GT(n, 0u);

  // A report without contact points raises nothing.
  size_t before = seen.size();
  // Calls the handler directly with an empty contact list, a case that driving into a wall would
  // not produce.
  mine.onCollision(Collision{});
  EXPECT_EQ(seen.size(), before);
  VehicleController::playerCollision.unsubscribe(token);
  EXPECT_EQ(VehicleController::playerCollision.handlerCount(), 0u);
}

}  // namespace
}  // namespace dv
