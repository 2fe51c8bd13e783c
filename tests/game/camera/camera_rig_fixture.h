#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/camera/vehicle_camera.h"
#include "scenes/vehicle_camera_rig.h"
#include "scenes/vehicles.h"

namespace dv::game {

constexpr float kFrame = 1.0f / 60;

// The farm's tractor (Bullet body, raycast wheels) on a large flat ground, facing world +z, and
// the gameplay rig with occlusion against everything but the vehicles' layer. The rig has no
// target until a test writes playerCar, as the level controller does.
class CameraRigTest : public ::testing::Test {
 public:
  void SetUp() override {
    VehicleSettings::instance() = VehicleSettings{};
    world.build([&] {
      SceneObject& ground = world.createObject("Ground");
      ground.transform().setPosition({0, -0.5f, 0});
      ground.addBehaviour<BoxCollider>(Vec3{2000, 1, 2000});
      car = &buildVehicle(world, VehicleModel::Tractor);
      rig = &buildVehicleCameraRig(world, "vehicleCameraRig", ~vehicleLayer());
    });
    vehicle = car->get<VehicleController>();
    vehicle->externalInputs = true;
    body = car->get<RigidBody>();
    cam = rig->get<VehicleCamera>();
    ASSERT_NE(cam, nullptr);
  }
  void TearDown() override { VehicleSettings::instance() = VehicleSettings{}; }

  static LayerMask vehicleLayer() { return layerBit(layerNamed("Vehicle")); }

  // The vehicle floats without gravity well above the ground, so that its speed holds exactly.
  void fly(float kmh) {
    body->setUseGravity(false);
    car->transform().setPosition({0, 50, 0});
    body->setVelocity(car->transform().forward() * (kmh / 3.6f));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Lets the vehicle settle on its wheels and park (its body asleep, so that it stands still
  // to the last digit), then gives it to the rig.
  void settleAndFollow() {
    seconds(1.5f);
    body->sleep();
    cam->playerCar = vehicle;
    frames(1);
  }

  // A field by the name the console uses.
  Value field(std::string_view name) {
    Inspector in(name);
    cam->inspect(in);
    EXPECT_TRUE(in.result()) << name;
    return in.result() ? in.result()->get() : Value{};
  }
  float number(std::string_view name) { return static_cast<float>(field(name).f); }
  void set(std::string_view name, Value v) {
    Inspector in(name);
    cam->inspect(in);
    ASSERT_TRUE(in.result() && in.result()->set && in.result()->set(v)) << name;
  }

  Transform& rigPlace() { return rig->transform(); }
  Camera& view() { return *cam->thisCam; }

  World world;
  SceneObject* car = nullptr;
  VehicleController* vehicle = nullptr;
  RigidBody* body = nullptr;
  SceneObject* rig = nullptr;
  VehicleCamera* cam = nullptr;
};

// The yaw of q in degrees about world up, (-180, 180].
inline float yawOf(const Quat& q) {
  Vec3 f = q * Vec3::forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

}  // namespace dv::game
