#include "engine/character/character_autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/character/character_controller.h"
#include "engine/core/scene_object.h"

namespace dv {

namespace {
constexpr float kLookAhead = 1.5f;  // m
constexpr float kWalkFrom = 3;      // m from the end: walk the rest
}  // namespace

void CharacterAutopilot::setRoute(std::vector<Vec3> route) {
  follower_ = RouteFollower(std::move(route));
  finished_ = false;
}

CharacterController* CharacterAutopilot::controller() const {
  return object().get<CharacterController>();
}

void CharacterAutopilot::onEnabled() {
  if (auto* c = controller()) c->externalInputs = true;
}

void CharacterAutopilot::onDisabled() {
  if (auto* c = controller()) {
    c->externalInputs = false;
    c->inputs = {};
  }
}

void CharacterAutopilot::onPhysicsStep() {
  CharacterController* c = controller();
  if (!c || follower_.empty()) return;
  c->externalInputs = true;
  Vec3 position = transform().position();
  follower_.update(position);
  Vec3 end = follower_.end();
  Vec3 toEnd{end.x - position.x, 0, end.z - position.z};
  // Along the route, not straight to its end: a route may come back past where it ends.
  float left = follower_.remaining();
  CharacterInputs in;
  if (left < kLookAhead && toEnd.length() <= arrivalRadius) {
    finished_ = c->speed() < 0.05f;
    c->inputs = in;
    return;
  }
  finished_ = false;
  Vec3 aim = left < kLookAhead ? end : follower_.ahead(kLookAhead);
  Vec3 d{aim.x - position.x, 0, aim.z - position.z};
  if (d.lengthSquared() < 1e-6f) d = toEnd;
  d = d.normalized();
  // As a thumb on the joystick: in the axes of the camera the farmer walks by.
  Vec3 forward = Vec3::forward();
  if (c->view) {
    Vec3 f = c->view->transform().forward();
    f = Vec3{f.x, 0, f.z};
    if (f.lengthSquared() > 1e-6f) forward = f.normalized();
  }
  Vec3 right{forward.z, 0, -forward.x};
  // Slow enough near the end to stop on the spot: the share of a walk left to cover.
  float share = std::clamp(toEnd.length() / 0.8f, 0.25f, 1.0f);
  in.move = Vec2{dot(d, right), dot(d, forward)} * share;
  in.run = run && left > kWalkFrom ? 1.0f : 0.0f;
  c->inputs = in;
}

void CharacterAutopilot::inspect(Inspector& in) {
  in.computed("finished", [this] { return Value::boolean(finished_); });
  in.field("run", run);
}

}  // namespace dv
