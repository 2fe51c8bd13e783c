/*
 * Sets the source's volume anew each frame from the distance between the main camera and this
 * object, so a volume written elsewhere does not last.
 */
#include "scenes/proximity_volume.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace dv {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<ProximityVolume>("ProximityVolume");
  return true;
}();
}  // namespace

void ProximityVolume::onFrame() {
  if (!source) return;
  Camera* camera = Camera::main(object().world());
  // Stays at zero, silent, while there is no main camera.
  float volume = 0;
  if (camera) {
    float d = distance(camera->transform().position(), transform().position());
    // With the defaults, 42.5 metres gives t = 0.5 and volume 0.2. The 0.01 floor avoids dividing
    // by zero when both distances are equal.
    float t = (d - nearDistance) / std::max(farDistance - nearDistance, 0.01f);
    volume = loudest * (1 - std::clamp(t, 0.0f, 1.0f));
  }
  source->volume = volume;
}

void ProximityVolume::inspect(Inspector& in) {
  in.field("loudest", loudest);
  in.field("nearDistance", nearDistance);
  in.field("farDistance", farDistance);
  in.computed("volume", [this] { return Value::number(source ? source->volume : 0.0f); });
}

}  // namespace dv
