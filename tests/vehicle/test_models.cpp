/*
 * Puts four vehicle models through braking, hill, cornering and course trials in a stepped physics
 * world, checking distance, speed and tilt. Each test builds its ground, places the vehicle,
 * stores it in `vehicle`, sets the pedals or adds an autopilot, then advances time through run().
 * The pointer must be set before run(), which reads the vehicle after every step to keep the worst
 * tilt. gtest makes a new fixture for each test and model, so no state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicle/vehicle_autopilot.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/vehicles.h"
#include "tests/vehicle/test_course.h"

namespace dv {
namespace {

using testing::buildFlatGround;
using testing::buildTestCourse;

// A model added to the suite needs a case here: gtest accepts only letters, digits and underscores
// in a test name, so "?" would be rejected.
const char* nameOf(VehicleModel m) {
  switch (m) {
    case VehicleModel::MilkTanker:
      return "MilkTanker";
    case VehicleModel::Tractor:
      return "Tractor";
    case VehicleModel::Pickup:
      return "Pickup";
    case VehicleModel::DeliveryTruck:
      return "DeliveryTruck";
  }
  return "?";
}

// One of the four models on a fresh world; `ground` builds what it stands on.
class Model : public ::testing::TestWithParam<VehicleModel> {
 protected:
  VehicleController& place(Vec3 at, float yaw = 0, float pitch = 0) {
    SceneObject* v = nullptr;
    world.build([&] { v = &buildVehicle(world, GetParam()); });
    v->transform().setPosition(at);
    v->transform().setEulerAngles({pitch, yaw, 0});
    auto* c = v->get<VehicleController>();
    c->externalInputs = true;
    return *c;
  }
  void run(float seconds) {
    // Fixed steps of 0.02 s with any fraction cut off: run(0.5f) makes 25 steps, run(0.02f) one.
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      world.step(0.02f);
      lowestUp = std::min(lowestUp, vehicle->transform().up().y);
    }
  }
  float forwardSpeed() {
    return dot(vehicle->get<RigidBody>()->velocity(), vehicle->transform().forward());
  }

  World world;
  SceneObject* vehicle = nullptr;
  float lowestUp = 1;  // cos of the worst tilt seen
};

TEST_P(Model, StopsWithinASensibleDistance) {
  buildFlatGround(world);
  auto& c = place({0, 0.05f, -150});
  vehicle = &c.object();
  // In km/h: a model with a top speed of 40 brakes from 36, one with 60 from the full 50.
  float from = std::min(50.0f, c.tuning.topSpeed * 0.9f);
  c.inputs.throttle = 1;
  for (int i = 0; i < 3000 && c.speed() < from; ++i) run(0.02f);
  ASSERT_GE(c.speed(), from) << nameOf(GetParam());
  c.inputs = {};
  c.inputs.brake = 1;
  Vec3 braking = vehicle->transform().position();
  while (forwardSpeed() > 0.05f) run(0.02f);
  float metres = distance(braking, vehicle->transform().position());
  // Within what 6 m/s^2 takes, plus the time the pedal takes to bite.
  float v = from / 3.6f;
  // From 50 km/h, v is 13.9 m/s and the limit 16.08 + 4.17, about 20.2 m.
  EXPECT_LT(metres, v * v / 12 + v * 0.3f) << nameOf(GetParam()) << " from " << from;
  EXPECT_GT(lowestUp, 0.97f) << "stays level under braking";
}

TEST_P(Model, ClimbsAFifteenDegreeSlopeFromAStandstillAndHoldsOnIt) {
  // A long ramp tilted 15 degrees, rising towards +z.
  auto& ramp = world.createObject("ramp");
  ramp.transform().setEulerAngles({-15, 0, 0});
  ramp.addBehaviour<BoxCollider>(Vec3{30, 2, 200}, Vec3{0, -1, 0});
  float slope = std::tan(15 * kDeg2Rad);
  // The ramp's top passes through the origin, so at z = -40 it lies at -40 * 0.268 = -10.7; the
  // vehicle starts 0.1 above that, pitched to match.
  auto& c = place({0, 0.1f - 40 * slope, -40}, 0, -15);
  vehicle = &c.object();
  // Time to settle, so that only later creep counts as rolling back.
  run(3);
  Vec3 parked = vehicle->transform().position();
  run(3);
  EXPECT_LT(distance(parked, vehicle->transform().position()), 0.3f)
      << nameOf(GetParam()) << " rolls back off the pedals";

  c.inputs.throttle = 1;
  run(12);
  float climbed = vehicle->transform().position().y - parked.y;
  EXPECT_GT(climbed, 5) << nameOf(GetParam());
  EXPECT_GT(forwardSpeed(), 3) << nameOf(GetParam()) << " still climbing";
  // The slope alone gives cos 15 = 0.966; 0.9 is about 26 degrees, which leaves some 11 for squat
  // and bounce.
  EXPECT_GT(lowestUp, 0.9f);
}

TEST_P(Model, FullLockAtThirtyKeepsItsWheelsDown) {
  buildFlatGround(world);
  auto& c = place({0, 0.05f, 0});
  vehicle = &c.object();
  c.inputs.throttle = 1;
  for (int i = 0; i < 2000 && c.speed() < 30; ++i) run(0.02f);
  c.inputs.throttle = 0.4f;
  c.inputs.steer = 1;
  run(6);
  EXPECT_GT(lowestUp, 0.9f) << nameOf(GetParam());
  // Looks at the last step only; a wheel lifted earlier can show just through the tilt.
  EXPECT_EQ(c.wheelsOnGround(), static_cast<int>(c.wheels.size()));
}

TEST_P(Model, AutopilotFinishesTheTestCourseUpright) {
  auto course = buildTestCourse(world);
  auto& c = place(course.start, course.startYaw);
  vehicle = &c.object();
  auto& pilot = vehicle->addBehaviour<VehicleAutopilot>(course.route, 35.0f);
  float seconds = 0;
  while (!pilot.finished() && seconds < 150) {
    // Progress is checked every half second, and the 150 s limit ends a drive that gets stuck.
    run(0.5f);
    seconds += 0.5f;
  }
  EXPECT_TRUE(pilot.finished()) << nameOf(GetParam()) << " after " << seconds << " s, "
                                << pilot.remaining() << " m to go";
  EXPECT_LT(distance(vehicle->transform().position(), course.route.back()), 5);
  EXPECT_GT(lowestUp, 0.85f) << nameOf(GetParam()) << " tilted by "
                             << std::acos(lowestUp) * kRad2Deg << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Four, Model,
                         ::testing::Values(VehicleModel::MilkTanker, VehicleModel::Tractor,
                                           VehicleModel::Pickup, VehicleModel::DeliveryTruck),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace dv
