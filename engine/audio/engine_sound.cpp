#include "engine/audio/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

namespace dv {

namespace {
// 0 at idle, 1 at top speed; the square root makes the low gears rise quickly, as an engine
// revs before the vehicle gathers speed.
float throttle(float kmh, float top) {
  if (!(top > 0)) return 0;
  return std::sqrt(std::clamp(std::fabs(kmh) / top, 0.0f, 1.0f));
}
}  // namespace

float EngineSound::pitchAt(float kmh) const {
  return idlePitch + (topPitch - idlePitch) * throttle(kmh, topSpeed);
}

float EngineSound::volumeAt(float kmh) const {
  return idleVolume + (topVolume - idleVolume) * throttle(kmh, topSpeed);
}

void EngineSound::onFrame() {
  if (!source || !speed) return;
  float kmh = speed();
  float k = 1 - std::exp(-response * Time::frame);
  source->pitch += (pitchAt(kmh) - source->pitch) * k;
  source->volume += (volumeAt(kmh) - source->volume) * k;
}

void EngineSound::inspect(Inspector& in) {
  in.field("source", source);
  in.field("topSpeed", topSpeed);
  in.field("idlePitch", idlePitch);
  in.field("topPitch", topPitch);
}

}  // namespace dv
