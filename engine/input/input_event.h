#pragma once

#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/math/vec.h"

namespace dv {

// One raw input event, from the window system or injected by the console. Positions are
// screen pixels from the top-left corner.
struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    Scroll,  // delta: wheel notches, y positive away from the player
    TouchDown,
    TouchMove,
    TouchUp,
    GamepadAdded,
    GamepadRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxisMoved,
    Tilt,         // value: the screen's roll, degrees (see screenRoll)
    TiltRefused,  // the system refused the game its tilt sensor
  };
  Type type = Type::KeyDown;
  Key key = Key::Unknown;
  MouseButton mouseButton = MouseButton::Left;
  GamepadButton gamepadButton = GamepadButton::A;
  GamepadAxis gamepadAxis = GamepadAxis::LeftX;
  int id = 0;  // finger (0 is the first finger down) or gamepad instance
  Vec2 position;
  Vec2 delta;
  float value = 0;  // a gamepad axis, -1..1 (sticks: y positive downwards); a tilt's degrees

  static InputEvent keyDown(Key k) { return withKey(Type::KeyDown, k); }
  static InputEvent keyUp(Key k) { return withKey(Type::KeyUp, k); }
  static InputEvent touch(Type t, int finger, Vec2 at) {
    InputEvent e;
    e.type = t;
    e.id = finger;
    e.position = at;
    return e;
  }
  static InputEvent mouse(Type t, Vec2 at, MouseButton b = MouseButton::Left) {
    InputEvent e;
    e.type = t;
    e.position = at;
    e.mouseButton = b;
    return e;
  }
  static InputEvent tilt(float rollDegrees) {
    InputEvent e;
    e.type = Type::Tilt;
    e.value = rollDegrees;
    return e;
  }
  static InputEvent tiltRefused() {
    InputEvent e;
    e.type = Type::TiltRefused;
    return e;
  }
  static InputEvent scroll(Vec2 notches) {
    InputEvent e;
    e.type = Type::Scroll;
    e.delta = notches;
    return e;
  }

 private:
  static InputEvent withKey(Type t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
  }
};

}  // namespace dv
