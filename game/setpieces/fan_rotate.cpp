/*
 * Turns an object a little each frame about a chosen local axis.
 */
#include "game/setpieces/fan_rotate.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<FanRotate>("FanRotate");
  return true;
}();
}  // namespace

void FanRotate::onFrame() {
  // An object without a rigid body skips this test and keeps spinning.
  if (auto* body = object().get<RigidBody>())
    if (body->velocity().length() <= 1.0f) return;
  Vec3 axis;
  switch (RotateAxis) {
    case Axis::X: axis = Vec3::right(); break;
    case Axis::Y: axis = Vec3::up(); break;
    case Axis::Z: axis = Vec3::forward(); break;
    default: return;
  }
  Transform& t = transform();
  // Multiplying on the right turns about the object's own axis; at 90 degrees per second a frame
  // of 0.02 s adds 1.8 degrees.
  t.setLocalRotation(t.localRotation() * Quat::angleAxis(speed * Time::frame, axis));
}

void FanRotate::inspect(Inspector& in) {
  in.field("RotateAxis", RotateAxis);
  in.field("speed", speed);
}

}  // namespace dv::game
