#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/route_follower.h"

namespace dv {

class VehicleController;

// Drives the vehicle on its object along a route with the same inputs the player's controls
// give (throttle, brake, steering; the handbrake once it has stopped at the end), steering
// for a point ahead on the route and slowing for bends and for the end.
class VehicleAutopilot : public Behaviour {
 public:
  VehicleAutopilot() = default;
  VehicleAutopilot(std::vector<Vec3> route, float cruiseKmh) {
    setRoute(std::move(route), cruiseKmh);
  }

  // Starts the route again from its beginning.
  void setRoute(std::vector<Vec3> route, float cruiseKmh);
  float arrivalRadius = 3;  // m from the last waypoint that counts as there
  // At the end and at rest.
  bool finished() const { return finished_; }
  float remaining() const { return follower_.remaining(); }

  void onEnabled() override;
  void onDisabled() override;
  void onPhysicsStep() override;
  void inspect(Inspector& in) override;

 private:
  VehicleController* controller() const;

  std::vector<Vec3> route_;
  float cruise_ = 30;
  RouteFollower follower_;
  bool finished_ = false;
};

}  // namespace dv
