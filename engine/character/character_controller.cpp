#include "engine/character/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace dv {

namespace {

constexpr float kSnapSpeed = 3;          // m/s: the most it pulls down to keep to the ground
constexpr float kStepUpSpeed = 2.5f;     // m/s: the most it rises onto a step
constexpr float kLevel = 0.95f;          // a step's top: its normal's y is at least this
constexpr float kLowestStep = 0.04f;     // m: lower rises are left to the capsule's round foot
constexpr float kStepClearance = 0.03f;  // m: a step is climbed to a little above its top
constexpr float kNoLevel = -1e9f;        // levelAhead(): no level ground within a step

Vec3 flat(Vec3 v) {
  return {v.x, 0, v.z};
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
  Vec3 d = to - from;
  float len = d.length();
  return len <= maxDelta || len < 1e-6f ? to : from + d * (maxDelta / len);
}

}  // namespace

RigidBody* CharacterController::body() const {
  return object().get<RigidBody>();
}

float CharacterController::speed() const {
  const RigidBody* b = body();
  return b ? flat(b->velocity()).length() : 0;
}

void CharacterController::onEnabled() {
  if (RigidBody* b = body()) b->setFrozenRotation(true, true, true);
}

Vec3 CharacterController::wantedVelocity() const {
  Vec2 m = inputs.move;
  float len = m.length();
  if (len < 1e-3f) return {};
  if (len > 1) m = m / len;
  Vec3 forward = Vec3::forward();
  if (view) {
    Vec3 f = flat(view->transform().forward());
    // Looking straight down, the camera's up shows where forward is.
    if (f.lengthSquared() < 1e-4f) f = flat(view->transform().up());
    if (f.lengthSquared() > 1e-8f) forward = f.normalized();
  }
  Vec3 right{forward.z, 0, -forward.x};
  float top = walkSpeed + (runSpeed - walkSpeed) * std::clamp(inputs.run, 0.0f, 1.0f);
  return (right * m.x + forward * m.y) * top;
}

float CharacterController::levelAhead(Vec3 direction) const {
  auto* physics = world().findService<PhysicsWorld>();
  if (!physics) return kNoLevel;
  CastFilter filter{physics->collisionMask(object().layer()), TriggerHits::Ignore, body()};
  Vec3 origin = transform().position();
  // The ground just ahead of the foot, looked for from a step's height above it.
  Vec3 above = origin + direction * (footRadius + 0.05f) + Vec3::up() * (stepHeight + 0.05f);
  RaycastHit hit;
  if (!physics->linecast(above, above - Vec3::up() * (2 * stepHeight + 0.1f), filter, hit))
    return kNoLevel;
  if (hit.normal.y < kLevel) return kNoLevel;  // a slope: the ground probe follows it
  float rise = hit.point.y - origin.y;
  return rise <= stepHeight ? rise : kNoLevel;
}

void CharacterController::onPhysicsStep() {
  RigidBody* b = body();
  auto* physics = world().findService<PhysicsWorld>();
  if (!b || !physics) return;
  if (!externalInputs) {
    CharacterInputs player;
    if (playerControlled)
      if (const Input* input = world().findService<Input>())
        player = readPlayerCharacterInputs(*input);
    inputs = player;
  }
  if (b->isKinematic()) return;

  float dt = Time::fixedStep;
  Transform& t = transform();
  Vec3 origin = t.position();
  Vec3 v = b->velocity();

  // The ground under the feet: further down while on it, to follow it down slopes and steps.
  CastFilter filter{physics->collisionMask(object().layer()), TriggerHits::Ignore, b};
  Vec3 from = origin + Vec3::up() * footRadius;
  float reach = footRadius + (grounded_ ? stepHeight : 0.08f);
  RaycastHit hit;
  bool onSomething = physics->linecast(from, from - Vec3::up() * reach, filter, hit);
  grounded_ = onSomething && hit.normal.y >= std::cos(slopeLimit * kDeg2Rad) && v.y < 4;
  groundNormal_ = grounded_ ? hit.normal : Vec3::up();
  // Resting on a slope the foot's ball stands footRadius from the ground along its normal,
  // which is further than that straight down.
  groundGap_ = grounded_ ? hit.distance - footRadius / std::max(hit.normal.y, 0.1f) : 0;

  Vec3 want = wantedVelocity();
  Vec3 along = flat(v);
  bool speedingUp = dot(want, along) >= 0 && want.length() >= along.length();
  along = moveTowards(along, want, (speedingUp ? acceleration : deceleration) * dt);

  if (grounded_) {
    const Vec3& n = groundNormal_;
    // Up or down the slope with the ground, then pulled onto it.
    float vy = -(along.x * n.x + along.z * n.z) / n.y;
    float rise = along.lengthSquared() > 0.01f ? levelAhead(along.normalized()) : kNoLevel;
    if (rise != kNoLevel && rise > kLowestStep)
      vy = std::min((rise + kStepClearance) / dt, kStepUpSpeed);  // up onto the step
    else if (groundGap_ > 0.01f && !(rise != kNoLevel && rise > -kLowestStep))
      vy -= std::min(groundGap_ / dt, kSnapSpeed);  // not while stepping off onto level ground
    b->setUseGravity(false);
    b->setVelocity(along + Vec3::up() * vy);
  } else {
    b->setUseGravity(true);
    b->setVelocity({along.x, v.y, along.z});
  }

  if (want.lengthSquared() > 0.01f) {
    Quat facing = Quat::euler(0, std::atan2(want.x, want.z) * kRad2Deg, 0);
    t.setRotation(nlerp(t.rotation(), facing, 1 - std::exp(-turnRate * dt)));
  }
}

void CharacterController::inspect(Inspector& in) {
  in.computed("speed", [this] { return Value::number(speed()); });
  in.computed("grounded", [this] { return Value::boolean(grounded_); });
  in.field("walkSpeed", walkSpeed);
  in.field("runSpeed", runSpeed);
  in.field("externalInputs", externalInputs);
  in.field("view", view);
}

}  // namespace dv
