#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/autopilot_route.h"

namespace dv {

// What the automation console's player commands work on, supplied by the level as it sets up:
// the controlled body (a vehicle or the farmer), the live goal volume, a failure volume of the
// level, the level's start marker, the guidance arrow and the route to the goal. Any of them may be
// empty. One per scene, on any object of it.
class PlayerTargets : public Behaviour {
 public:
  SceneObject* body = nullptr;
  SceneObject* goal = nullptr;
  SceneObject* failure = nullptr;
  SceneObject* start = nullptr;
  SceneObject* guide = nullptr;  // the guidance arrow that rides on the body
  AutopilotRoute* route = nullptr;

  void inspect(Inspector& in) override {
    in.field("body", body);
    in.field("goal", goal);
    in.field("failure", failure);
    in.field("start", start);
    in.field("guide", guide);
    in.field("route", route);
  }
};

}  // namespace dv
