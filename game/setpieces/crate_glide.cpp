/*
 * Glides groups of crates along the line with local-position tweens. Each ChaloBhai waits once and
 * then starts its groups together, as moveGroup returns without waiting for the tweens.
 */
#include "game/setpieces/crate_glide.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace dv::game {

namespace {
const bool registered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<BottlesL6>("BottlesL6");
  r.registerType<BottlesMove>("BottlesMove");
  return true;
}();
}  // namespace

void moveGroup(const std::vector<SceneObject*>& group, Vec3 to, float seconds) {
  // Empty slots are skipped. The target is relative to each object's parent, so objects under
  // different parents can end at different world positions.
  for (auto* o : group)
    if (o) tweenLocalMove(*o, to, seconds);
}

Sequence BottlesL6::ChaloBhai() {
  co_await waitGame(0.5);
  moveGroup(crates, {2374.81f, 59.77f, 454.2f}, 30);
  moveGroup(crates22, {2377.57f, 59.77f, 458.4f}, 30);
  // Same target as crates22 but twice the time, so this group arrives 30 s later.
  moveGroup(crates3, {2377.57f, 59.77f, 458.4f}, 60);
}

void BottlesL6::inspect(Inspector& in) {
  in.field("crates", crates);
  in.field("crates22", crates22);
  in.field("crates3", crates3);
}

Sequence BottlesMove::ChaloBhai() {
  co_await waitGame(0.5);
  moveGroup(crates, {2374.81f, 59.77f, 463}, 30);
  moveGroup(crates22, {2377.57f, 59.77f, 464.4f}, 30);
}

void BottlesMove::inspect(Inspector& in) {
  in.field("crates", crates);
  in.field("crates22", crates22);
}

}  // namespace dv::game
