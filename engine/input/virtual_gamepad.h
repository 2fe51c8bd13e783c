#pragma once

#include <string>

#include "engine/input/gamepad.h"

namespace dv {

// A game controller made in software with the window system's virtual joysticks: it
// connects, moves and disconnects through the same events as a pad plugged in, so the game
// sees it as one. For automation and tests, where no pad is attached to the machine.
class VirtualGamepad {
 public:
  VirtualGamepad() = default;
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // False (with the reason) when the window system cannot make one.
  bool attach(std::string& error);
  void detach();
  bool attached() const { return joystick_ != nullptr; }
  // Sticks from -1 to 1 (y down is positive, as pads report it), triggers from 0 to 1.
  void setAxis(GamepadAxis axis, float value);
  void setButton(GamepadButton button, bool held);

 private:
  void* joystick_ = nullptr;  // the opened virtual joystick
  int device_ = -1;
};

}  // namespace dv
