#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/route_follower.h"

namespace dv {

class CharacterController;

// Walks the farmer on its object along a route with the joystick input a player would give:
// towards a point a little ahead on the route (in the follow camera's axes), running on the
// way and slowing to a walk and a stop at the end.
class CharacterAutopilot : public Behaviour {
 public:
  CharacterAutopilot() = default;
  explicit CharacterAutopilot(std::vector<Vec3> route) { setRoute(std::move(route)); }

  void setRoute(std::vector<Vec3> route);
  float arrivalRadius = 0.3f;  // m from the last waypoint that counts as there
  bool run = true;
  bool finished() const { return finished_; }

  void onEnabled() override;
  void onDisabled() override;
  void onPhysicsStep() override;
  void inspect(Inspector& in) override;

 private:
  CharacterController* controller() const;

  RouteFollower follower_;
  bool finished_ = false;
};

}  // namespace dv
