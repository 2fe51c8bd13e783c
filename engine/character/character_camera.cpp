/*
 * Orbits a camera around a point above its target. Drags and the stick change only yaw and pitch;
 * afterFrame turns those angles into a wanted position, eases towards it, pulls in front of
 * obstacles and then aims at the look point. While placed_ is false, after enabling or snapBehind,
 * the next afterFrame jumps to its place instead of easing.
 */
#include "engine/character/character_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/character/character_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"

namespace dv {

void CharacterCamera::onDrag(Vec2 pixels) {
  yaw += pixels.x * dragSpeed;
  // Pitch counts downwards, so an upward drag lowers the camera.
  pitch = std::clamp(pitch - pixels.y * dragSpeed, minPitch, maxPitch);
}

void CharacterCamera::snapBehind() {
  if (target) yaw = target->transform().eulerAngles().y;
  placed_ = false;
}

void CharacterCamera::onEnabled() {
  placed_ = false;
  if (!target) return;
  // A view that is already set is kept.
  if (auto* c = target->get<CharacterController>(); c && !c->view) c->view = &object();
}

void CharacterCamera::onDisabled() {
  if (!target) return;
  if (auto* c = target->get<CharacterController>(); c && c->view == &object()) c->view = nullptr;
}

Vec3 CharacterCamera::lookPoint() const {
  return target->transform().position() + Vec3::up() * height;
}

void CharacterCamera::afterFrame() {
  if (!target || target->destroyed()) return;
  if (auto* c = target->get<CharacterController>(); c && !c->view) c->view = &object();
  if (const Input* input = world().findService<Input>()) {
    yaw += input->axis("Look X") * stickSpeed * Time::frame;
    pitch -= input->axis("Look Y") * stickSpeed * Time::frame;
  }
  yaw = wrapAngle(yaw);
  pitch = std::clamp(pitch, minPitch, maxPitch);

  Vec3 look = lookPoint();
  Quat orbit = Quat::euler(pitch, yaw, 0);
  Vec3 wanted = look - orbit * Vec3::forward() * distance;
  Transform& t = transform();
  // The exponential keeps the easing independent of frame rate: at followRate 12, a 1/60 s frame
  // covers 1 - exp(-0.2), about 18% of the gap.
  Vec3 position =
      placed_ ? lerp(t.position(), wanted, 1 - std::exp(-followRate * Time::frame)) : wanted;
  // Keep the way from the look point clear: in front of the first wall, at once, never behind.
  if (auto* physics = world().findService<PhysicsWorld>()) {
    const auto* controller = target->get<CharacterController>();
    // The target's own body is left out, so it cannot count as a wall.
    CastFilter filter{collisionMask, TriggerHits::Ignore,
                      controller ? controller->body() : nullptr};
    RaycastHit hit;
    if (physics->linecast(look, position, filter, hit))
      position = hit.point + hit.normal * wallMargin;
  }
  t.setPosition(position);
  t.lookAt(look);
  placed_ = true;
}

void CharacterCamera::inspect(Inspector& in) {
  in.field("target", target);
  in.field("distance", distance);
  in.field("yaw", yaw);
  in.field("pitch", pitch);
}

}  // namespace dv
