#include "scenes/vehicle_tuning.h"

namespace dv {

namespace {

// Four wheels on two axles: x is half the track, z the axles' places.
std::vector<WheelSpot> twoAxles(float x, float frontZ, float frontR, float rearZ, float rearR,
                                bool frontDriven) {
  return {{{-x, frontR, frontZ}, frontR, true, frontDriven, false},
          {{x, frontR, frontZ}, frontR, true, frontDriven, false},
          {{-x, rearR, rearZ}, rearR, false, true, true},
          {{x, rearR, rearZ}, rearR, false, true, true}};
}

VehicleModelSpec milkTanker() {
  VehicleModelSpec s;
  s.name = "MilkTanker";
  s.paint = Color::hex(0xB5483A);  // the cab; the tank is steel
  VehicleTuning& t = s.tuning;
  // A loaded 9 t tanker: slow to answer, steady, and strong enough for the farm's hills.
  t.mass = 9000;
  t.centerOfMass = {0, 0.9f, -0.2f};
  t.enginePower = 260;
  t.maxDriveForce = 48000;
  t.topSpeed = 80;
  t.reverseTopSpeed = 15;
  t.brakeDeceleration = 6;
  t.handbrakeDeceleration = 3.5f;
  t.coastDeceleration = 0.6f;
  t.maxSteerAngle = 32;
  t.highSpeedSteerAngle = 7;
  t.steerFadeSpeed = 70;
  t.steerRate = 80;
  t.suspensionRestLength = 0.3f;
  t.suspensionTravel = 0.2f;
  t.suspensionStiffness = 35;
  t.suspensionDamping = 0.45f;
  t.grip = 1.1f;
  t.rollInfluence = 0.08f;
  t.gears = 8;
  s.wheels = {{{-1.05f, 0.52f, 2.6f}, 0.52f, true, false, false},
              {{1.05f, 0.52f, 2.6f}, 0.52f, true, false, false},
              {{-1.05f, 0.52f, -1.5f}, 0.52f, false, true, true},
              {{1.05f, 0.52f, -1.5f}, 0.52f, false, true, true},
              {{-1.05f, 0.52f, -2.8f}, 0.52f, false, true, true},
              {{1.05f, 0.52f, -2.8f}, 0.52f, false, true, true}};
  s.chaseDistance = 16.0f;
  s.chaseHeight = 3.5f;
  return s;
}

VehicleModelSpec tractor() {
  VehicleModelSpec s;
  s.name = "Tractor";
  s.paint = Color::hex(0x3E8E41);
  VehicleTuning& t = s.tuning;
  // All four wheels pull: slow, torquey, tight turning, happy on slopes.
  t.mass = 4200;
  t.centerOfMass = {0, 0.8f, -0.3f};
  t.enginePower = 95;
  t.maxDriveForce = 30000;
  t.topSpeed = 40;
  t.reverseTopSpeed = 12;
  t.brakeDeceleration = 6;
  t.handbrakeDeceleration = 4;
  t.coastDeceleration = 1.2f;
  t.maxSteerAngle = 40;
  t.highSpeedSteerAngle = 16;
  t.steerFadeSpeed = 35;
  t.steerRate = 90;
  t.suspensionRestLength = 0.25f;
  t.suspensionTravel = 0.15f;
  t.suspensionStiffness = 35;
  t.suspensionDamping = 0.5f;
  t.grip = 1.2f;
  t.rollInfluence = 0.1f;
  t.gears = 4;
  s.wheels = twoAxles(0.9f, 1.45f, 0.45f, -0.8f, 0.8f, true);
  s.chaseDistance = 12.5f;
  s.chaseHeight = 2.75f;
  return s;
}

VehicleModelSpec pickup() {
  VehicleModelSpec s;
  s.name = "Pickup";
  s.paint = Color::hex(0x3A6EA5);
  VehicleTuning& t = s.tuning;
  // Light and quick: the most eager to turn, so its steering fades the most with speed.
  t.mass = 2100;
  t.centerOfMass = {0, 0.55f, 0.1f};
  t.enginePower = 130;
  t.maxDriveForce = 12500;
  t.topSpeed = 115;
  t.reverseTopSpeed = 25;
  t.brakeDeceleration = 7.5f;
  t.handbrakeDeceleration = 4.5f;
  t.coastDeceleration = 0.5f;
  t.maxSteerAngle = 36;
  t.highSpeedSteerAngle = 7;
  t.steerFadeSpeed = 90;
  t.steerRate = 130;
  t.suspensionRestLength = 0.3f;
  t.suspensionTravel = 0.2f;
  t.suspensionStiffness = 40;
  t.suspensionDamping = 0.4f;
  t.grip = 1.25f;
  t.rollInfluence = 0.15f;
  t.gears = 5;
  s.wheels = twoAxles(0.82f, 1.6f, 0.42f, -1.6f, 0.42f, false);
  s.chaseDistance = 12.0f;
  s.chaseHeight = 2.6f;
  return s;
}

VehicleModelSpec deliveryTruck() {
  VehicleModelSpec s;
  s.name = "DeliveryTruck";
  s.paint = Color::hex(0xE0823A);
  VehicleTuning& t = s.tuning;
  // A box van of 5.5 t: tall, so it leans on a low centre of mass and soft roll.
  t.mass = 5500;
  t.centerOfMass = {0, 0.85f, -0.2f};
  t.enginePower = 170;
  t.maxDriveForce = 30000;
  t.topSpeed = 90;
  t.reverseTopSpeed = 18;
  t.brakeDeceleration = 6.5f;
  t.handbrakeDeceleration = 4;
  t.coastDeceleration = 0.6f;
  t.maxSteerAngle = 34;
  t.highSpeedSteerAngle = 7;
  t.steerFadeSpeed = 80;
  t.steerRate = 95;
  t.suspensionRestLength = 0.3f;
  t.suspensionTravel = 0.2f;
  t.suspensionStiffness = 35;
  t.suspensionDamping = 0.45f;
  t.grip = 1.15f;
  t.rollInfluence = 0.1f;
  t.gears = 6;
  s.wheels = twoAxles(1.0f, 2.2f, 0.48f, -1.8f, 0.48f, false);
  s.chaseDistance = 15.5f;
  s.chaseHeight = 3.4f;
  return s;
}

}  // namespace

const VehicleModelSpec& vehicleSpec(VehicleModel model) {
  static const VehicleModelSpec specs[] = {milkTanker(), tractor(), pickup(), deliveryTruck()};
  return specs[static_cast<int>(model)];
}

}  // namespace dv
