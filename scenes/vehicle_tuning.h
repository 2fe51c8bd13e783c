#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/vehicle/vehicle_tuning.h"

namespace dv {

// The farm's four drivable models.
enum class VehicleModel { MilkTanker, Tractor, Pickup, DeliveryTruck };

// A wheel of a model (its visual is made by the builder).
struct WheelSpot {
  Vec3 position;  // centre at rest, in the vehicle's axes (origin on the ground, +z forward)
  float radius;
  bool steered;
  bool driven;
  bool handbrake;
};

// Everything that sets a model apart: its handling and its wheels. Lengths in metres.
struct VehicleModelSpec {
  std::string name;  // the scene object's name
  Color paint;
  VehicleTuning tuning;
  std::vector<WheelSpot> wheels;
  // Where the chase camera follows from: metres behind and above the origin at standstill.
  float chaseDistance = 6;
  float chaseHeight = 2;
};

const VehicleModelSpec& vehicleSpec(VehicleModel model);

}  // namespace dv
