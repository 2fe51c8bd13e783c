/*
 * Compares the shared countdown with a threshold on every frame and drives both the figures'
 * colour and the clock's scale from the result.
 */
#include "scenes/clock_warning.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_style.h"
#include "game/level/time_count.h"

namespace dv {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<ClockWarning>("ClockWarning");
  return true;
}();
}  // namespace

void ClockWarning::onFirstFrame() {
  // Taken before onFrame first writes the colour; read later, it could already be the warning
  // colour.
  if (figures) calm_ = figures->color;
}

void ClockWarning::onFrame() {
  const game::TimeCount* count = game::TimeCount::instance;
  bool warn = count && count->timerIsRunning && count->timeRemaining <= warnFrom;
  // Restarting only as the warning begins makes the pulse start from rest, at scale 1.
  if (warn && !warning) since_ = Time::real;
  warning = warn;
  if (figures) figures->color = warn ? ui_style::kWarning : calm_;
  // Real time: the pulse goes on when the game is paused under the options panel.
  float beat =
      warn ? 0.5f - 0.5f * std::cos(static_cast<float>(Time::real - since_) * 4 * 3.14159265f) : 0;
  // Beat runs from 0 to 1 and back in half a second: 0.25 s in, the cosine is -1, beat is 1 and
  // the scale 1.12.
  float s = 1 + 0.12f * beat;
  transform().setLocalScale({s, s, 1});
}

void ClockWarning::inspect(Inspector& in) {
  in.field("warning", warning);
  in.field("warnFrom", warnFrom);
}

}  // namespace dv
