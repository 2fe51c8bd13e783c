/*
 * Deactivates a vehicle shortly after an object tagged "Player" enters the trigger. Each entry
 * starts its own wait, and an unset vehicle is only noticed when that wait ends.
 */
#include "game/setpieces/l8_trigger.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<L8Trigger>("L8Trigger");
  return true;
}();
}  // namespace

void L8Trigger::onTriggerEntered(Collider& other) {
  if (other.object().tag() == "Player") startSequence(CarOff());
}

Sequence L8Trigger::CarOff() {
  co_await waitGame(1);
  if (Gaari) Gaari->setActive(false);
}

void L8Trigger::inspect(Inspector& in) { in.field("Gaari", Gaari); }

}  // namespace dv::game
