/*
 * Watches the input each frame and, when a kind of control is first used, puts its reminder on the
 * line and starts a timer that hides it again. The record of kinds already hinted is shared by
 * every ControlsHint, so a new level does not repeat them.
 */
#include "scenes/controls_hint.h"

#include <array>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"

namespace dv {

namespace {

// kKinds is the count, sizing the record and ending the loop: a new kind goes before it and needs
// a case in both switches below.
enum Kind { Keys, Pad, Touch, kKinds };

// Which kinds the player has used in this run, across the levels played.
std::array<bool, kKinds>& hinted() {
  static std::array<bool, kKinds> seen{};
  return seen;
}

const char* hintFor(Kind kind, bool driving) {
  switch (kind) {
    case Keys:
      return driving
                 ? "Arrows or W A S D drive and steer, Space is the handbrake, hold B to look back"
                 : "Arrows or W A S D walk, hold Shift to run";
    case Pad:
      return driving ? "Right trigger drives, left trigger brakes, the left stick steers, A is the "
                       "handbrake"
                     : "The left stick walks; pushed all the way, you run";
    case Touch:
      if (!driving)
        return "The stick walks; pushed all the way, you run. Drag the view to look round";
      // Tilt is asked first, so with both settings on the tilt text wins over the left-handed one.
      if (keys::isOn(prefs(), keys::TiltSteering))
        return "Tilt to steer; the pads drive and brake, P holds the handbrake. Drag to look round";
      return keys::isOn(prefs(), keys::LeftHanded)
                 ? "Right pads steer; left pads drive and brake, P holds the handbrake. Drag to "
                   "look round"
                 : "Left pads steer; right pads drive and brake, P holds the handbrake. Drag to "
                   "look round";
    case kKinds:
      break;
  }
  return "";
}

bool used(const Input& input, Kind kind) {
  switch (kind) {
    case Keys:
      for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right,
                    Key::Space, Key::Shift})
        if (input.keyDown(k)) return true;
      return false;
    case Pad:
      for (const Gamepad& pad : input.gamepads())
        if (pad.inUse()) return true;
      return false;
    case Touch:
      return !input.touches().empty();
    case kKinds:
      break;
  }
  return false;
}

}  // namespace

void ControlsHint::onFrame() {
  // Without a line nothing is marked as hinted, so the reminder is kept for later.
  if (!line) return;
  const Input& input = world().service<Input>();
  for (int k = 0; k < kKinds; ++k) {
    Kind kind = static_cast<Kind>(k);
    // Marked by kind alone: a player hinted while walking gets no driving form later in the run.
    if (hinted()[k] || !used(input, kind)) continue;
    hinted()[k] = true;
    // A second kind replaces the text still showing and restarts its time; if two start in one
    // frame, the later in the enum stays.
    line->text = hintFor(kind, driving);
    line->object().setActive(true);
    shownAt_ = Time::real;
  }
  if (shownAt_ >= 0 && Time::real - shownAt_ > seconds) {
    line->object().setActive(false);
    // -1 means no reminder is up, so the line is switched off once and not every frame.
    shownAt_ = -1;
  }
}

}  // namespace dv
