#include "engine/vehicle/vehicle_autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/vehicle/vehicle_controller.h"

namespace dv {

namespace {

// Comfortable braking towards the end, m/s^2, and the slowest speed for a hairpin, km/h.
constexpr float kStopDeceleration = 2.0f;
constexpr float kBendSpeed = 12;

float wheelbase(const VehicleController& c) {
  float front = -1e9f, back = 1e9f;
  for (const auto& w : c.wheels) {
    front = std::max(front, w.position.z);
    back = std::min(back, w.position.z);
  }
  return front > back ? front - back : 2.5f;
}

}  // namespace

void VehicleAutopilot::setRoute(std::vector<Vec3> route, float cruiseKmh) {
  route_ = std::move(route);
  cruise_ = cruiseKmh > 0 ? cruiseKmh : 30;
  follower_ = RouteFollower(route_);
  finished_ = false;
}

VehicleController* VehicleAutopilot::controller() const {
  return object().get<VehicleController>();
}

void VehicleAutopilot::onEnabled() {
  if (auto* c = controller()) c->externalInputs = true;
}

void VehicleAutopilot::onDisabled() {
  if (auto* c = controller()) {
    c->externalInputs = false;
    c->inputs = {};
  }
}

void VehicleAutopilot::onPhysicsStep() {
  VehicleController* c = controller();
  if (!c || follower_.empty()) return;
  c->externalInputs = true;
  VehicleInputs in;
  Transform& t = transform();
  Vec3 position = t.position();
  follower_.update(position);
  float kmh = c->speed();
  float ms = kmh / 3.6f;

  // Along the route, not straight to its end: a route may come back past where it ends.
  float remaining = follower_.remaining();
  if (remaining < arrivalRadius) {
    // Stop with the handbrake: a brake held at a standstill would engage reverse.
    in.handbrake = kmh < 4;
    in.brake = in.handbrake ? 0 : 1;
    finished_ = kmh < 1;
    c->inputs = in;
    return;
  }
  finished_ = false;

  float look = std::clamp(4 + ms, 6.0f, 14.0f);
  Vec3 target = follower_.ahead(look);
  Vec3 local = t.rotation().inverse() * (target - position);
  float alpha = std::atan2(local.x, local.z);
  float reachDistance = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
  // Pure pursuit: the wheel angle of the arc through the point ahead.
  float wheelDeg = std::atan(2 * wheelbase(*c) * std::sin(alpha) / reachDistance) * kRad2Deg;
  const VehicleTuning& tune = c->tuning;
  float fade = std::clamp(kmh / std::max(tune.steerFadeSpeed, 1.0f), 0.0f, 1.0f);
  float reach = tune.maxSteerAngle + (tune.highSpeedSteerAngle - tune.maxSteerAngle) * fade;
  in.steer = std::clamp(wheelDeg / std::max(reach, 1.0f), -1.0f, 1.0f);

  float wanted = std::min(cruise_, tune.topSpeed * 0.9f);
  float bend = follower_.bendAhead(8 + ms * 2.5f);
  wanted = std::min(wanted, cruise_ + (kBendSpeed - cruise_) * std::clamp(bend / 90, 0.0f, 1.0f));
  float stopping =
      std::sqrt(2 * kStopDeceleration * std::max(remaining - arrivalRadius * 0.5f, 0.0f));
  wanted = std::min(wanted, std::max(stopping * 3.6f, 4.0f));
  if (std::fabs(alpha) > 1.5f) wanted = std::min(wanted, kBendSpeed);  // the route is behind

  float error = wanted - kmh;
  in.throttle = std::clamp(error / 8, 0.0f, 1.0f);
  in.brake = error < -3 ? std::clamp(-error / 12, 0.0f, 1.0f) : 0;
  c->inputs = in;
}

void VehicleAutopilot::inspect(Inspector& in) {
  in.computed("finished", [this] { return Value::boolean(finished_); });
  in.computed("remaining", [this] { return Value::number(follower_.remaining()); });
  in.field("arrivalRadius", arrivalRadius);
}

}  // namespace dv
