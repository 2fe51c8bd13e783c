#pragma once

#include <array>

namespace dv {

enum class MouseButton { Left, Right, Middle, Count };

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The state of one connected game controller for the current frame.
struct Gamepad {
  int id = 0;  // the window system's instance id
  std::array<bool, static_cast<int>(GamepadButton::Count)> held{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> down{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> up{};
  // Sticks -1..1 with y positive downwards, triggers 0..1; before the dead zone.
  std::array<float, static_cast<int>(GamepadAxis::Count)> axes{};

  // A button held, or a stick or trigger off its rest: someone is using it.
  bool inUse() const {
    for (bool b : held)
      if (b) return true;
    for (float a : axes)
      if (a > 0.3f || a < -0.3f) return true;
    return false;
  }
};

}  // namespace dv
