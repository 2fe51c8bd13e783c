#pragma once

#include <string>
#include <string_view>

namespace dv {

// A keyboard key, independent of the window system. Escape is also the device's back key.
enum class Key {
  Unknown,
  Escape,
  Enter,
  Space,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Shift,
  Control,
  Alt,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// Console names: "escape", "enter", "space", "up", "down", "left", "right", "shift", letters
// and digits (and the other keys by their lower-case names). Unknown for anything else.
Key keyFromName(std::string_view name);
std::string keyName(Key key);

}  // namespace dv
