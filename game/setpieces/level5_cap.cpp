/*
 * Starts three overlapping slides in local coordinates. The cap leaves at once and arrives at 10
 * s; both crates leave at 1 s, Crate2 arriving at 11 s and Crate at 21 s.
 */
#include "game/setpieces/level5_cap.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<Level5Cap>("Level5Cap");
  return true;
}();
}  // namespace

void Level5Cap::onFirstFrame() {
  if (bottlecap) tweenLocalMove(*bottlecap, {2333.087f, 57.031f, 382.072f}, 10);
  startSequence(NEXTCRATE());
}

Sequence Level5Cap::NEXTCRATE() {
  co_await waitGame(1);
  if (Crate) tweenLocalMove(*Crate, {2374.81f, 59.77f, 450}, 20);
  if (Crate2) tweenLocalMove(*Crate2, {2374.81f, 59.77f, 447.61f}, 10);
}

void Level5Cap::inspect(Inspector& in) {
  in.field("bottlecap", bottlecap);
  in.field("Crate", Crate);
  in.field("Crate2", Crate2);
}

}  // namespace dv::game
