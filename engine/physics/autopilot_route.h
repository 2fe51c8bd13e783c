#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace dv {

// A level's way to its goal for the autopilot: waypoints in world space, in order, ending at
// (or in) the goal. cruiseSpeed caps a vehicle's speed along it; bends and the end slow it
// further.
class AutopilotRoute : public Behaviour {
 public:
  AutopilotRoute() = default;
  explicit AutopilotRoute(std::vector<Vec3> waypoints, float cruiseKmh = 30)
      : points(std::move(waypoints)), cruiseSpeed(cruiseKmh) {}

  std::vector<Vec3> points;
  float cruiseSpeed = 30;  // km/h

  void inspect(Inspector& in) override {
    in.field("points", points);
    in.field("cruiseSpeed", cruiseSpeed);
  }
};

}  // namespace dv
