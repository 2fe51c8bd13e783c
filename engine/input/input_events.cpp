/*
 * Translates SDL events into the engine's terms. deliverSdlEvent takes each one and, through the
 * mapping functions and helpers above it, queues an InputEvent on the world's Input or tells
 * AppLifecycle about window and background changes; what has no mapping is dropped. Queued events
 * change no input state until Input::beginFrame applies them. postAppEvent works the other way,
 * pushing app events onto SDL's own queue, and the Input methods for pointer lock and rumble are
 * defined here too.
 */
#include "engine/input/input_events.h"

#include <SDL.h>

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/tilt.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/gamepad_rumble.h"
#include "engine/render/screen.h"

namespace dv {

namespace {

// The range checks rely on letters, digits and function keys being consecutive in Key as they are
// in SDL: SDLK_d is SDLK_a + 3 and becomes Key::A + 3. Reordering Key would break this without a
// compile error. These are keycodes, not scancodes, so they follow the player's keyboard layout.
Key keyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    // A phone's back key shares Escape, which is the key Input::backPressed looks at.
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    // Left and right modifiers become one key; the game cannot tell them apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      return Key::Alt;
    default:
      return Key::Unknown;
  }
}

// Mapped case by case, so the order of GamepadButton need not follow SDL's. Buttons the engine
// does not name, such as the guide button, give nullopt and their events are dropped.
std::optional<GamepadButton> padButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

std::optional<GamepadAxis> padAxisOf(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// Window coordinates are points; the screen is in drawable pixels (they differ on high-DPI).
Vec2 pixelsPerPoint(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  // An unknown window falls back to a scale of 1, leaving the coordinates as they came.
  if (!w) return {1, 1};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  // Guards the division below against a window without a size.
  if (ww <= 0 || wh <= 0) return {1, 1};
  // A screen 1600 pixels wide in a window of 800 points gives 2, so a click at x = 100 lands on
  // pixel 200.
  return {static_cast<float>(Screen::width) / ww, static_cast<float>(Screen::height) / wh};
}

// The scale has no offset, so this serves for distances as well as positions.
Vec2 toPixels(Uint32 windowId, float x, float y) {
  Vec2 s = pixelsPerPoint(windowId);
  return {x * s.x, y * s.y};
}

// SDL finger ids are large and arbitrary; the game sees small ones, the lowest free first.
class FingerIds {
 public:
  // With 0 and 1 down, lifting 0 frees that number, and the next finger gets 0 while the other
  // keeps 1.
  int down(SDL_FingerID f) {
    int id = 0;
    while (used(id)) ++id;
    ids_[f] = id;
    return id;
  }
  std::optional<int> find(SDL_FingerID f) const {
    auto it = ids_.find(f);
    if (it == ids_.end()) return std::nullopt;
    return it->second;
  }
  void up(SDL_FingerID f) { ids_.erase(f); }

 private:
  bool used(int id) const {
    for (const auto& [f, i] : ids_)
      if (i == id) return true;
    return false;
  }
  std::map<SDL_FingerID, int> ids_;
};

// One table serves the whole process, because the number given when a finger lands must be found
// again by its later moves and lift.
FingerIds& fingers() {
  static FingerIds ids;
  return ids;
}

void deliverWindowEvent(World& world, const SDL_WindowEvent& e) {
  AppLifecycle& app = world.service<AppLifecycle>();
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      app.setMinimised(true);
      break;
    // A window can leave the minimised state by being maximised, so that counts as coming back
    // too.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      app.setMinimised(false);
      break;
#ifndef __EMSCRIPTEN__
    // A page's focus comes and goes while the player stays (it has none until the first touch,
    // and going full screen moves it): there only a hidden page is away, as an app in the
    // background is on a phone. A resume would offer the app-open ad over a live menu.
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      app.setFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      app.setFocused(false);
      break;
#endif
    default:
      break;
  }
}

void deliverTouch(Input& input, const SDL_TouchFingerEvent& e) {
  using T = InputEvent::Type;
  // SDL reports fingers as fractions of the window, so they scale by the screen size without
  // toPixels: 0.5 on a screen 1080 wide is pixel 540.
  Vec2 at{e.x * Screen::width, e.y * Screen::height};
  if (e.type == SDL_FINGERDOWN) {
    input.inject(InputEvent::touch(T::TouchDown, fingers().down(e.fingerId), at));
    return;
  }
  auto id = fingers().find(e.fingerId);
  // A finger whose landing was not recorded has no number, so its moves and lift are ignored.
  if (!id) return;
  if (e.type == SDL_FINGERUP) {
    // The number is free again before Input has applied the lift. A new finger may take it within
    // the same frame, which Input::touchChanged copes with by skipping ended touches.
    fingers().up(e.fingerId);
    input.inject(InputEvent::touch(T::TouchUp, *id, at));
  } else {
    input.inject(InputEvent::touch(T::TouchMove, *id, at));
  }
}

// Cases that break inject the event they filled in; those that return queue nothing.
void deliverGamepadEvent(Input& input, const SDL_Event& e) {
  using T = InputEvent::Type;
  InputEvent out;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // Here `which` is a device index, while in the other gamepad events it is an instance id.
      // SDL sends a controller's button and axis events only once it is open.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        logWarning(std::string("cannot open gamepad: ") + SDL_GetError());
        return;
      }
      out.type = T::GamepadAdded;
      // The instance id is what later events carry, so it is the one Input must know the gamepad
      // by.
      out.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      logInfo(std::string("gamepad connected: ") + (SDL_GameControllerName(pad) ?: "unnamed"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // The handle from opening is not stored, so it is looked up again by instance id to be
      // closed. Removal is queued even if none is found.
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which))
        SDL_GameControllerClose(pad);
      out.type = T::GamepadRemoved;
      out.id = e.cdevice.which;
      logInfo("gamepad disconnected");
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto b = padButtonOf(e.cbutton.button);
      if (!b) return;
      out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::GamepadButtonDown : T::GamepadButtonUp;
      out.id = e.cbutton.which;
      out.gamepadButton = *b;
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto a = padAxisOf(e.caxis.axis);
      if (!a) return;
      out.type = T::GamepadAxisMoved;
      out.id = e.caxis.which;
      out.gamepadAxis = *a;
      // SDL's range is -32768 to 32767, so the far negative end comes out just below -1;
      // Input::apply clamps it.
      out.value = e.caxis.value / 32767.0f;
      break;
    }
    default:
      return;
  }
  input.inject(out);
}

// How far the screen's picture is turned from the device's upright one, counter-clockwise, as
// SDL tells it relative to portrait; a display that does not say (a desktop's) is upright.
int screenDegrees() {
  // Asked anew for each sensor reading, so a turned screen counts from the next reading on.
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE:
      return 90;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return 180;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return 270;
    default:
      return 0;
  }
}

std::optional<MouseButton> mouseButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

void deliverSdlEvent(World& world, const SDL_Event& e) {
  using T = InputEvent::Type;
  // If this is the first use, the service is created here and, being a Subsystem, joins the frame
  // loop.
  Input& input = world.service<Input>();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k = keyOf(e.key.keysym.sym);
      if (k == Key::Unknown) return;
      // Key repeats are passed on as further key downs; Input::apply ignores them while the key is
      // held.
      input.inject(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Fingers arrive as touch events; SDL's mouse copies of them would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      auto b = mouseButtonOf(e.button.button);
      if (!b) return;
      input.inject(InputEvent::mouse(e.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                                     toPixels(e.button.windowID, e.button.x, e.button.y), *b));
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InputEvent m =
          InputEvent::mouse(T::MouseMove, toPixels(e.motion.windowID, e.motion.x, e.motion.y));
      // Movement comes from SDL's relative values and not from differences in position, so it goes
      // on while the pointer is locked.
      m.delta = toPixels(e.motion.windowID, e.motion.xrel, e.motion.yrel);
      input.inject(m);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With natural scrolling SDL marks the values as flipped. Negating them restores positive as
      // away from the player: a flipped -1.5 becomes 1.5. The precise values keep fractions of a
      // notch.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.inject(InputEvent::scroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      deliverTouch(input, e.tfinger);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      deliverGamepadEvent(input, e);
      return;
    case SDL_SENSORUPDATE: {
      // The only sensor the game opens is an accelerometer (DesktopPlatform::watchTilt): its
      // reading, gravity included, points up.
      const float* a = e.sensor.data;
      input.inject(InputEvent::tilt(screenRoll({a[0], a[1], a[2]}, screenDegrees())));
      return;
    }
    case SDL_WINDOWEVENT:
      deliverWindowEvent(world, e.window);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      world.service<AppLifecycle>().setInBackground(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      world.service<AppLifecycle>().setInBackground(false);
      return;
    default:
      return;
  }
}

// Goes through SDL's queue so that the event takes the same route as one from the system. Without
// the event subsystem there is no queue, and the answer is false. The window id stays 0, which is
// enough because deliverWindowEvent reads only the event code.
bool postAppEvent(AppEvent event) {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  SDL_Event e{};
  switch (event) {
    case AppEvent::FocusLost:
    case AppEvent::FocusGained:
      e.type = SDL_WINDOWEVENT;
      e.window.event =
          event == AppEvent::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case AppEvent::EnterBackground:
      e.type = SDL_APP_WILLENTERBACKGROUND;
      break;
    case AppEvent::EnterForeground:
      e.type = SDL_APP_DIDENTERFOREGROUND;
      break;
  }
  // SDL returns 1 for a queued event, 0 for a filtered one and a negative number on error, so only
  // a queued event counts as success.
  return SDL_PushEvent(&e) == 1;
}

// Calling this again once the subsystem runs does nothing and returns true. Gamepads already
// plugged in are announced by SDL as added devices, so they take the same path through
// deliverGamepadEvent as later ones.
bool startGamepads() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    logWarning(std::string("gamepads unavailable: ") + SDL_GetError());
    return false;
  }
  return true;
}

// The wish is stored before SDL is asked and whatever SDL answers, so pointerLocked() tells what
// was requested.
void Input::setPointerLocked(bool locked) {
  pointerLocked_ = locked;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

// gamepads_ changes only as queued events are applied, so a gamepad counts from the frame after it
// is announced. With none listed, the platform call is skipped.
bool Input::rumble(float strength, float seconds) {
  return !gamepads_.empty() && rumbleOpenGamepads(strength, seconds) > 0;
}

}  // namespace dv
