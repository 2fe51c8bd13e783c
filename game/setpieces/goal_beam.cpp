#include "game/setpieces/goal_beam.h"

#include <algorithm>

#include "engine/core/inspector.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<GoalBeam>("GoalBeam");
  return true;
}();
}  // namespace

void GoalBeam::onFrame() {
  const float target = armedBy && armedBy->enabled() ? 1.0f : 0.0f;
  const float step = Time::frame / std::max(sinkSeconds, 1e-3f);
  height_ = target > height_ ? std::min(target, height_ + step) : std::max(target, height_ - step);
  transform().setLocalScale({1, std::max(height_, 1e-3f), 1});
  // A flat beam would still leave a film of light on the ground: it is not drawn at all.
  if (auto* light = object().get<MeshRenderer>()) light->setEnabled(height_ > 0);
}

void GoalBeam::inspect(Inspector& in) {
  in.field("sinkSeconds", sinkSeconds);
  in.field("height", height_);
}

}  // namespace dv::game
