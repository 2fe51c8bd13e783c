/*
 * Combines the saved choice with the sensor's state; the query itself writes, so callers may see
 * the preference change under them.
 */
#include "game/core/tilt_steering.h"

#include "engine/input/input.h"
#include "engine/platform/preference_store.h"
#include "game/core/pref_keys.h"

namespace dv::game {

bool steersByTilt(Input& input) {
  PreferenceStore& p = prefs();
  if (!keys::isOn(p, keys::TiltSteering)) return false;
  if (!input.tiltRefused()) return true;
  p.setInt(keys::TiltSteering, 0);
  input.watchTilt(false);
  return false;
}

}  // namespace dv::game
