/*
 * Keeps a level's goal markers and decides which one is live. GameManager calls ReplaySetting at
 * level set-up through the static instance, and the armed marker then turns the arrow towards
 * itself each frame until it is disabled.
 */
#include "game/level/level_five_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace dv::game {

namespace {
const bool registered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<LevelFiveScript>("LevelFiveScript", &LevelFiveScript::instance);
  r.registerType<ArrowDestination>("ArrowDestination");
  return true;
}();

// Collider and arrow aim switch together, so the arrow does not point at a goal that cannot be
// entered.
void arm(SceneObject* point, bool on) {
  if (!point) return;
  if (auto* box = point->get<BoxCollider>()) box->setEnabled(on);
  if (auto* aim = point->get<ArrowDestination>()) aim->setEnabled(on);
}
}  // namespace

void LevelFiveScript::onFirstFrame() { instance = this; }

// The static outlives the scene; a registry that is gone must not be reached through it.
void LevelFiveScript::onDestroyed() {
  if (instance == this) instance = nullptr;
}

void LevelFiveScript::ReplaySetting() {
  // All points are disarmed first, so a goal left armed earlier cannot compete with entry 0.
  for (auto* p : Pickuppoints) arm(p, false);
  if (!Pickuppoints.empty()) arm(Pickuppoints[0], true);
}

void LevelFiveScript::inspect(Inspector& in) {
  in.field("Pickuppoints", Pickuppoints);
  in.field("ParkObject", ParkObject);
}

void ArrowDestination::onFrame() {
  if (Arrow) Arrow->transform().lookAt(transform().position(), Vec3::up());
}

void ArrowDestination::inspect(Inspector& in) { in.field("Arrow", Arrow); }

}  // namespace dv::game
