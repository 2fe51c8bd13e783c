#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"
#include "engine/math/vec.h"

namespace dv {

class World;

// A finger on the screen this frame.
struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int id = 0;
  Vec2 position;  // pixels from the top-left
  Vec2 delta;     // movement this frame, pixels
  Phase phase = Phase::Began;
};

// A press, move or release of a pointer that the UI dispatches, in the order they happened.
// The mouse (left button) is pointer kMousePointer; fingers are their touch ids.
struct PointerChange {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointer = 0;
  Vec2 position;
};
constexpr int kMousePointer = -1;

// The frame's input state: keys, mouse, fingers, gamepads, named axes and named buttons.
// Raw events (from the window system or the console) queue up and are applied in order at
// the start of the next frame, so every behaviour sees one consistent state per frame.
//
// Named axes: "Horizontal" and "Vertical" (-1..1: arrows and WASD, the left stick, on-screen
// controls), "Look X" and "Look Y" (the right stick), "Mouse X" and "Mouse Y" (pointer movement
// this frame, 0.1 a pixel, y upwards), "Mouse ScrollWheel" (0.1 a notch, positive away from
// the player). The first finger down also acts as the mouse, as on a phone.
class Input : public Subsystem {
 public:
  explicit Input(World& world) {}

  void inject(const InputEvent& event) { queue_.push_back(event); }
  void beginFrame() override;

  // Keys: held, went down this frame, went up this frame.
  bool key(Key k) const { return keys_[index(k)]; }
  bool keyDown(Key k) const { return keysDown_[index(k)]; }
  bool keyUp(Key k) const { return keysUp_[index(k)]; }
  // The back key (Escape; the system back on a phone) went down this frame.
  bool backPressed() const { return keyDown(Key::Escape); }

  bool mouseButton(MouseButton b) const { return mouse_[index(b)]; }
  bool mouseButtonDown(MouseButton b) const { return mouseDown_[index(b)]; }
  bool mouseButtonUp(MouseButton b) const { return mouseUp_[index(b)]; }
  Vec2 pointerPosition() const { return pointer_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  // The user interface handed this pointer's movement of the frame to an element as a drag:
  // when the pointer is the mouse (or the finger acting as it), "Mouse X" and "Mouse Y" do not
  // report that movement a second time.
  void takePointerMovement(int pointer);
  Vec2 scrollDelta() const { return scroll_; }
  // Hides the mouse pointer and keeps reporting its movement (an orbiting camera). Only a
  // window has a pointer to lock; elsewhere it is remembered and nothing else happens.
  void setPointerLocked(bool locked);
  bool pointerLocked() const { return pointerLocked_; }

  // Fingers down this frame, and those that lifted this frame (phase Ended).
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<PointerChange>& pointerChanges() const { return pointerChanges_; }

  // A named axis; 0 (logged once) for a name it does not know.
  float axis(std::string_view name) const;
  // An on-screen control's contribution to an axis; the sources of an axis add up.
  void setAxisSource(std::string_view axis, const void* source, float value);

  // Named buttons ("Accelerate", "Brake", ...): held when a bound key or gamepad button is
  // held or an on-screen source holds them.
  bool button(std::string_view name) const;
  bool buttonDown(std::string_view name) const;
  bool buttonUp(std::string_view name) const;
  void bindButton(std::string_view name, Key key);
  void bindButton(std::string_view name, GamepadButton button);
  void setButtonSource(std::string_view name, const void* source, bool held);
  // Drops every axis and button contribution of a source (a control that goes away).
  void clearSource(const void* source);

  const std::vector<Gamepad>& gamepads() const { return gamepads_; }
  // On any connected gamepad.
  bool gamepadButton(GamepadButton b) const;
  bool gamepadButtonDown(GamepadButton b) const;
  // The axis of the gamepad that moves it most, after the dead zone.
  float gamepadAxis(GamepadAxis a) const;
  // Rumbles every connected gamepad; false when none is connected.
  bool rumble(float strength, float seconds);

  // Turns the device's tilt sensor on or off through the platform (a browser may ask the
  // player first). Turning it on forgets an earlier refusal; off, the last reading.
  void watchTilt(bool on);
  // The screen's roll as the sensor last reported it (degrees, see screenRoll); empty until
  // the first reading.
  std::optional<float> tilt() const { return tilt_; }
  // The system refused the sensor since it was last turned on; a reading clears it.
  bool tiltRefused() const { return tiltRefused_; }

 private:
  struct NamedButton {
    std::vector<Key> keys;
    std::vector<GamepadButton> pads;
    std::map<const void*, bool> sources;
    bool downThisFrame = false;
    bool upThisFrame = false;
  };
  template <class E>
  static size_t index(E e) {
    return static_cast<size_t>(e);
  }
  void apply(const InputEvent& e);
  void touchChanged(const InputEvent& e);
  Gamepad* gamepad(int id);
  const NamedButton* named(std::string_view name) const;
  NamedButton& namedSlot(std::string_view name);
  float keyAxis(Key negative, Key positive, Key negative2, Key positive2) const;

  std::vector<InputEvent> queue_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kMouse = static_cast<size_t>(MouseButton::Count);
  std::array<bool, kKeys> keys_{}, keysDown_{}, keysUp_{};
  std::array<bool, kMouse> mouse_{}, mouseDown_{}, mouseUp_{};
  Vec2 pointer_, pointerDelta_, scroll_;
  std::vector<Touch> touches_;
  int mouseFinger_ = -1;  // the finger acting as the mouse, or -1
  bool pointerLocked_ = false;
  std::vector<PointerChange> pointerChanges_;
  std::vector<Gamepad> gamepads_;
  std::map<std::string, std::map<const void*, float>, std::less<>> axisSources_;
  std::map<std::string, NamedButton, std::less<>> buttons_;
  mutable std::set<std::string, std::less<>> unknownAxes_;
  std::optional<float> tilt_;
  bool tiltRefused_ = false;
};

}  // namespace dv
