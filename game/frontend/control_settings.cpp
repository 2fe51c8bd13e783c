/*
 * Keeps four indicators in step with two saved preferences. The handlers write the preference
 * first and then redraw through showChoices, which reads both back from the store, so the
 * indicators follow what is saved rather than what was tapped. The per-frame check covers tilt
 * alone, since a refusal can change that preference without a tap here.
 */
#include "game/frontend/control_settings.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/core/tilt_steering.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<ControlSettings>("ControlSettings");
  return true;
}();
}  // namespace

void ControlSettings::onFirstFrame() {
  Input& input = world().service<Input>();
  // A choice saved earlier does not pass through TiltSteering, so the sensor has to be turned on
  // here.
  if (keys::isOn(prefs(), keys::TiltSteering)) input.watchTilt(true);
  showChoices();
}

void ControlSettings::onFrame() {
  // A refusal arrives after the tap that answered the browser's question, wherever it was.
  if (shown(TiltOn) != steersByTilt(world().service<Input>())) showChoices();
}

void ControlSettings::TiltSteering(bool tilt) {
  click();
  prefs().setInt(keys::TiltSteering, tilt ? 1 : 0);
  world().service<Input>().watchTilt(tilt);
  showChoices();
}

void ControlSettings::LeftHanded(bool on) {
  click();
  prefs().setInt(keys::LeftHanded, on ? 1 : 0);
  showChoices();
}

void ControlSettings::showChoices() {
  const bool tilt = keys::isOn(prefs(), keys::TiltSteering);
  setShown(TiltOn, tilt);
  setShown(TiltOff, !tilt);
  const bool left = keys::isOn(prefs(), keys::LeftHanded);
  setShown(LeftHandedOn, left);
  setShown(LeftHandedOff, !left);
}

void ControlSettings::inspect(Inspector& in) {
  in.field("TiltOn", TiltOn);
  in.field("TiltOff", TiltOff);
  in.field("LeftHandedOn", LeftHandedOn);
  in.field("LeftHandedOff", LeftHandedOff);
}

}  // namespace dv::game
