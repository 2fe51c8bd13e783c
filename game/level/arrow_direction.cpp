/*
 * Turns its object to face the target on each frame, with world up fixing the roll; without a
 * target the rotation stays unchanged.
 */
#include "game/level/arrow_direction.h"

#include "engine/core/scene_object.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<ArrowDirection>("ArrowDirection");
  return true;
}();
}  // namespace

void ArrowDirection::onFrame() {
  if (target) transform().lookAt(target->transform().position(), Vec3::up());
}

void ArrowDirection::inspect(Inspector& in) { in.field("target", target); }

}  // namespace dv::game
