/*
 * Each frame feeds the "Horizontal" axis from the device's roll, or with zero, and shows or hides
 * the arrow pads to match; the object itself is the source key, zeroed on disabling and cleared on
 * destruction.
 */
#include "scenes/touch_steering.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/tilt.h"
#include "engine/platform/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/core/tilt_steering.h"

namespace dv {

namespace {
constexpr const char* kSteerAxis = "Horizontal";
}

void TouchSteering::onEnabled() {
  if (keys::isOn(prefs(), keys::TiltSteering)) world().service<Input>().watchTilt(true);
}

void TouchSteering::onFrame() {
  Input& input = world().service<Input>();
  const std::optional<float> roll = input.tilt();
  const bool tilting = game::steersByTilt(input) && roll;
  game::setShown(SteerLeft, !tilting);
  game::setShown(SteerRight, !tilting);
  // The 0 replaces the last roll once tilt no longer applies, for example when tilt() comes back
  // empty, so no old steering lingers.
  input.setAxisSource(kSteerAxis, this, tilting ? steerFromTilt(*roll) : 0);
}

void TouchSteering::onDisabled() {
  world().service<Input>().setAxisSource(kSteerAxis, this, 0);
}

void TouchSteering::onDestroyed() {
  if (auto* input = world().findService<Input>()) input->clearSource(this);
}

}  // namespace dv
