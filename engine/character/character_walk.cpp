#include "engine/character/character_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"

namespace dv {

namespace {

void swingLimb(SceneObject* limb, float degrees) {
  if (limb) limb->transform().setLocalRotation(Quat::angleAxis(degrees, Vec3::right()));
}

}  // namespace

void CharacterWalk::onEnabled() {
  hasLast_ = false;  // a figure shown somewhere else has not walked there
}

void CharacterWalk::afterFrame() {
  const RigidBody* body = object().get<RigidBody>();
  float dt = Time::frame;
  // Without a body (a figure moved by an animation) the walk reads how far it went.
  Vec3 at = transform().position();
  Vec3 v = body ? body->velocity() : (hasLast_ && dt > 0 ? (at - last_) / dt : Vec3{});
  last_ = at;
  hasLast_ = true;
  float speed = std::sqrt(v.x * v.x + v.z * v.z);
  if (speed > 0.05f) phase_ = std::fmod(phase_ + speed / strideLength * 360 * dt, 360.0f);
  // Even a slow walk swings a little; the swing eases in and out rather than snapping.
  float wanted = speed > 0.05f ? 0.35f + 0.65f * std::clamp(speed / runSpeed, 0.0f, 1.0f) : 0;
  swing_ += (wanted - swing_) * (1 - std::exp(-8 * dt));
  float s = std::sin(phase_ * kDeg2Rad);
  swingLimb(leftLeg, legSwing * swing_ * s);
  swingLimb(rightLeg, -legSwing * swing_ * s);
  swingLimb(leftArm, -armSwing * swing_ * s);
  swingLimb(rightArm, armSwing * swing_ * s);
}

void CharacterWalk::inspect(Inspector& in) {
  in.computed("swing", [this] { return Value::number(swing_); });
  in.field("strideLength", strideLength);
}

}  // namespace dv
