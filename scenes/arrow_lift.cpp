/*
 * Lifts the arrow's shape above the body that carries it, working from render bounds each frame.
 */
#include "scenes/arrow_lift.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/render_bounds.h"

namespace dv {

void ArrowLift::onFrame() {
  SceneObject* arrow = object().parent();
  SceneObject* body = arrow ? arrow->parent() : nullptr;
  if (!body) {
    transform().setLocalPosition({});
    return;
  }
  // Measured only when the arrow changes body; transformPoint below follows the body's movement.
  if (body != measured_) {
    Vec3 lo, hi;
    top_ = localRenderBounds(*body, lo, hi, arrow) ? hi.y : 0;
    measured_ = body;
  }
  // Last frame's lift is undone first, or it would count in the bounds.
  transform().setPosition(arrow->transform().position());
  Vec3 lo, hi;
  if (!renderBounds(object(), lo, hi)) return;
  float roof = body->transform().transformPoint({0, top_, 0}).y + clearance;
  // With a roof of 3.35 and a shape bottom at 2, the lift is 1.35.
  float lift = std::max(0.0f, roof - lo.y);
  transform().setPosition(arrow->transform().position() + Vec3{0, lift, 0});
}

void ArrowLift::inspect(Inspector& in) {
  in.field("clearance", clearance);
}

}  // namespace dv
