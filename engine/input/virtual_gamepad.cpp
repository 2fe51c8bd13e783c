/*
 * Drives a software-made SDL joystick that SDL treats as a game controller, so its input comes
 * back through the normal event path. attach must succeed before setAxis and setButton have an
 * effect; until then they do nothing. A non-null joystick_ is what counts as attached, and detach,
 * also run by the destructor, resets it.
 */
#include "engine/input/virtual_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"

namespace dv {

namespace {

SDL_Joystick* stick(void* p) {
  return static_cast<SDL_Joystick*>(p);
}

SDL_GameControllerButton sdlButton(GamepadButton b) {
  switch (b) {
    case GamepadButton::A:
      return SDL_CONTROLLER_BUTTON_A;
    case GamepadButton::B:
      return SDL_CONTROLLER_BUTTON_B;
    case GamepadButton::X:
      return SDL_CONTROLLER_BUTTON_X;
    case GamepadButton::Y:
      return SDL_CONTROLLER_BUTTON_Y;
    case GamepadButton::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case GamepadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case GamepadButton::LeftStick:
      return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case GamepadButton::RightStick:
      return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    case GamepadButton::LeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case GamepadButton::RightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case GamepadButton::DpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case GamepadButton::DpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case GamepadButton::DpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case GamepadButton::DpadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case GamepadButton::Count:
      break;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

bool isTrigger(GamepadAxis a) {
  return a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
}

// A trigger's whole travel spans the axis's whole range, so its rest is the range's bottom.
Sint16 rawAxis(GamepadAxis a, float value) {
  // A trigger at 0 becomes -1 and then -32768, at 0.5 it becomes 0, and at 1 it becomes 32767. The
  // two factors differ because a signed 16-bit value reaches one further below zero than above.
  float v = isTrigger(a) ? std::clamp(value, 0.0f, 1.0f) * 2 - 1 : std::clamp(value, -1.0f, 1.0f);
  return static_cast<Sint16>(std::lround(v < 0 ? v * 32768 : v * 32767));
}

}  // namespace

VirtualGamepad::~VirtualGamepad() {
  detach();
}

bool VirtualGamepad::attach(std::string& error) {
  if (joystick_) return true;
  if (!startGamepads()) {
    error = SDL_GetError();
    return false;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual gamepad";
  device_ = SDL_JoystickAttachVirtualEx(&desc);
  if (device_ < 0) {
    error = SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(device_);
  if (!joystick_) {
    error = SDL_GetError();
    // Undo the attach, or a device that nothing here owns would stay in SDL's list.
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    return false;
  }
  // An untouched axis rests at 0, which for a trigger is half pulled, so both are put at the
  // bottom of their range.
  for (GamepadAxis a : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger}) setAxis(a, 0);
  return true;
}

void VirtualGamepad::detach() {
  if (!joystick_) return;
  // The device index of a virtual joystick can move as others come and go: find ours again.
  SDL_JoystickID id = SDL_JoystickInstanceID(stick(joystick_));
  // The id was read first, as the joystick pointer must not be used after the close.
  SDL_JoystickClose(stick(joystick_));
  joystick_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  device_ = -1;
}

void VirtualGamepad::setAxis(GamepadAxis axis, float value) {
  // The enum value is used directly as the axis index, so GamepadAxis must keep SDL's axis order;
  // buttons go through sdlButton instead. Count is no axis and is ignored.
  if (joystick_ && axis != GamepadAxis::Count)
    SDL_JoystickSetVirtualAxis(stick(joystick_), static_cast<int>(axis), rawAxis(axis, value));
}

void VirtualGamepad::setButton(GamepadButton button, bool held) {
  SDL_GameControllerButton b = sdlButton(button);
  if (joystick_ && b != SDL_CONTROLLER_BUTTON_INVALID)
    SDL_JoystickSetVirtualButton(stick(joystick_), b, held ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace dv
