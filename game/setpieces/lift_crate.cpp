/*
 * Chains overlapping tweens by fixed waits, not by their completion, so a changed duration needs
 * its waits changed too. The crane moves from 0 to 2 s and the arm tilts from 1 to 2 s.
 */
#include "game/setpieces/lift_crate.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<LiftCrate>("LiftCrate");
  return true;
}();
}  // namespace

void LiftCrate::onFirstFrame() {
  if (Crane) tweenLocalMove(*Crane, {0, 1.17f, -1.846f}, 2);
  startSequence(BandaMove());
}

Sequence LiftCrate::BandaMove() {
  co_await waitGame(1);
  if (banda) tweenLocalRotate(*banda, {45, -2.162f, 0.97f}, 1);
  co_await waitGame(1);
  // From 2 to 3 s the crate moves while the arm swings back from 45 to 10 degrees.
  if (dabba) tweenLocalMove(*dabba, {0.196f, 0.732f, -0.7f}, 1);
  if (banda) tweenLocalRotate(*banda, {10, -2.162f, 0.97f}, 1);
}

void LiftCrate::inspect(Inspector& in) {
  in.field("Crane", Crane);
  in.field("banda", banda);
  in.field("dabba", dabba);
}

}  // namespace dv::game
