#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/vehicle/vehicle_collision_event.h"
#include "engine/vehicle/vehicle_inputs.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace dv {

class RigidBody;

// A drivable vehicle on Bullet's raycast vehicle: wheels are suspension rays under the body
// (the RigidBody and colliders on the same object). It drives with throttle, brake, steering
// and handbrake through an automatic gearbox that shifts into reverse when the brake is held
// at a standstill, steers less the faster it goes, and places the wheels' models on the
// wheels every step.
//
// Inputs: `inputs` is what it drives with at each physics step. The player's vehicle (the
// player-controlled one shown last) fills it from the player's controls unless
// externalInputs is set, in which case the autopilot, a test or custom controls fill it.
class VehicleController : public Behaviour {
 public:
  VehicleController();
  ~VehicleController() override;

  VehicleTuning tuning;
  std::vector<WheelSetup> wheels;  // set before the vehicle is first shown
  bool playerControlled = true;
  bool externalInputs = false;
  VehicleInputs inputs;

  // km/h: the body's speed in m/s x 3.6, never negative.
  float speed() const;
  // 1 in a forward gear, -1 in reverse, 0 in neutral (while shifting between them).
  int direction() const { return direction_; }
  SceneObject* frontLeftWheel() const;
  RigidBody* body() const;
  // Engine speed for the engine note: 0 at idle, 1 at the top of a gear.
  float revs() const { return revs_; }
  // The steered wheels' angle now, degrees (positive to the right).
  float steerAngle() const { return steerAngle_; }
  int wheelsOnGround() const;

  // The vehicle the player drives: the player-controlled one enabled last, or nullptr.
  static VehicleController* playerVehicle();
  // Raised for the player's vehicle's collisions that have at least one contact point.
  static VehicleCollisionEvent playerCollision;

  void onEnabled() override;
  void onDisabled() override;
  void onPhysicsStep() override;
  void onCollision(const Collision& collision) override;
  void inspect(Inspector& in) override;

  // Engine-internal: one step of driving, run by the Bullet world at the start of its step.
  void drive(float step);

 private:
  struct Sim;
  void build();
  void updateGear(float forwardSpeed, float step);
  void placeWheels();

  std::unique_ptr<Sim> sim_;
  int direction_ = 1;
  bool reverseGear_ = false;
  bool autoReverse_ = false;  // reverse engaged by holding the brake: the pedals swap
  float shiftTimer_ = 0;
  float steerAngle_ = 0;
  float revs_ = 0;
  std::vector<float> spin_;  // each wheel's turn about its axle, degrees
};

}  // namespace dv
