/*
 * Hands its image and text to stepGauge each frame with a rate of 0.3 and stores the percentage
 * returned; a negative result leaves filler at its last value.
 */
#include "game/level/progress_bar.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/gauge.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<ProgressBar>("ProgressBar");
  return true;
}();
}  // namespace

void ProgressBar::onFrame() {
  int percent = stepGauge(FillImg, 0.3f, TextObj);
  if (percent >= 0) filler = percent;
}

void ProgressBar::inspect(Inspector& in) {
  in.field("TextObj", TextObj);
  in.field("FillImg", FillImg);
  in.field("filler", filler);
}

}  // namespace dv::game
