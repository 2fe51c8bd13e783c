/*
 * Waits in a sequence started on the first frame, then loads the next scene by name.
 */
#include "game/frontend/splash.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace dv::game {

namespace {

const bool registered = [] {
  InspectorRegistry::global().registerType<Splash>("Splash");
  return true;
}();

constexpr double kWait = 5;  // seconds

}  // namespace

void Splash::onFirstFrame() {
  startSequence(run());
}

Sequence Splash::run() {
  co_await waitGame(kWait);
  // A failed load is only logged; the sequence ends without a second try.
  if (!world().loadScene("SampleScene")) logWarning("splash: this build has no SampleScene");
}

}  // namespace dv::game
