#pragma once

#include "engine/math/vec.h"

namespace dv {

class SceneObject;

// One wheel: where it sits on the vehicle and what it does.
struct WheelSetup {
  SceneObject* visual = nullptr;  // the wheel's model (below the vehicle), placed every step
  Vec3 position;                  // the wheel's centre at rest, in the vehicle's own axes, m
  float radius = 0.4f;            // m
  bool steered = false;
  bool driven = false;
  bool handbrake = false;  // locked by the handbrake (the rear wheels)
};

// How a vehicle drives. Forces scale with the mass, so a tuning reads in accelerations where
// it can. Speeds in km/h, angles in degrees, lengths in metres.
struct VehicleTuning {
  float mass = 1500;              // kg
  Vec3 centerOfMass{0, 0.5f, 0};  // in the vehicle's own axes; low keeps it on its wheels
  float enginePower = 90;         // kW delivered to the driven wheels
  float maxDriveForce = 7000;     // N: the push at low speed, before power limits it
  float topSpeed = 110;           // forward
  float reverseTopSpeed = 20;
  float brakeDeceleration = 7;      // m/s^2 at full brake
  float handbrakeDeceleration = 4;  // m/s^2 from the handbrake wheels alone
  float coastDeceleration = 0.5f;   // m/s^2 of rolling and engine braking off the pedals
  float maxSteerAngle = 35;         // at a standstill
  float highSpeedSteerAngle = 8;    // at steerFadeSpeed and above
  float steerFadeSpeed = 90;
  float steerRate = 110;  // degrees a second the wheels turn towards the input
  float suspensionRestLength = 0.3f;
  float suspensionTravel = 0.2f;  // each way from the rest length
  // Spring: newtons per metre of compression per kilogram on each wheel (Bullet's measure).
  float suspensionStiffness = 30;
  float suspensionDamping = 0.4f;  // fraction of critical damping
  float grip = 1.2f;               // tyre friction coefficient
  // How much of the tyres' sideways push rolls the body: 0 none, 1 all. Below 1 a tall
  // vehicle corners without tipping.
  float rollInfluence = 0.15f;
  int gears = 5;  // for the engine note only: the gearbox is automatic
};

}  // namespace dv
