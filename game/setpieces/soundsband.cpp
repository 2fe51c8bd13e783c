/*
 * Stops one audio source after a fixed wait; the source is checked only when the wait is over.
 */
#include "game/setpieces/soundsband.h"

#include "engine/audio/audio_source.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<soundsband>("soundsband");
  return true;
}();
}  // namespace

Sequence soundsband::BandKro() {
  co_await waitGame(4.5);
  if (Machs) Machs->stop();
}

void soundsband::inspect(Inspector& in) { in.field("Machs", Machs); }

}  // namespace dv::game
