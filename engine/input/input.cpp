/*
 * Folds queued raw events into one frame of input state and answers questions about it. beginFrame
 * clears what lasts a single frame, then apply works each event into the held and edge flags, the
 * pointer, the fingers and the gamepads. Named buttons and axes are worked out on demand from that
 * state plus the on-screen sources. Sources bypass the queue and take effect at once, so the edge
 * a source causes is visible only from that call until the next beginFrame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace dv {

namespace {
constexpr float kPixelAxis = 0.1f;  // "Mouse X"/"Mouse Y" per pixel of movement
constexpr float kNotchAxis = 0.1f;  // "Mouse ScrollWheel" per wheel notch
constexpr float kStickDeadZone = 0.15f;

// Rescales what lies beyond the dead zone, so the output grows from 0 at its edge instead of
// jumping: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. copysign restores the direction that fabs
// removed.
float deadZone(float v) {
  float m = std::fabs(v);
  if (m <= kStickDeadZone) return 0;
  return std::copysign(std::min(1.0f, (m - kStickDeadZone) / (1 - kStickDeadZone)), v);
}
}  // namespace

// Clearing must come before applying, because the events set the same flags and deltas that are
// reset here. Held state is left alone.
void Input::beginFrame() {
  keysDown_.fill(false);
  keysUp_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  pointerDelta_ = {};
  scroll_ = {};
  pointerChanges_.clear();
  // A lifted finger stays listed for the one frame in which it reads Ended.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : touches_) {
    t.phase = Touch::Phase::Stationary;
    t.delta = {};
  }
  for (auto& g : gamepads_) {
    g.down.fill(false);
    g.up.fill(false);
  }
  for (auto& [name, b] : buttons_) b.downThisFrame = b.upThisFrame = false;

  // An event may queue more (none do today); apply exactly those present now.
  std::vector<InputEvent> events;
  events.swap(queue_);
  for (const auto& e : events) apply(e);
}

// An edge is recorded only when the held state changes, so a repeated press or stray release
// leaves no trace. A press and release in one batch set both edges while held ends false.
void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
      if (e.key == Key::Unknown || keys_[index(e.key)]) break;  // key repeat
      keys_[index(e.key)] = keysDown_[index(e.key)] = true;
      break;
    case T::KeyUp:
      if (e.key == Key::Unknown || !keys_[index(e.key)]) break;
      keys_[index(e.key)] = false;
      keysUp_[index(e.key)] = true;
      break;
    case T::MouseDown: {
      size_t b = index(e.mouseButton);
      // The left button may already be held by a finger acting as the mouse; a real press is then
      // ignored.
      if (mouse_[b]) break;
      mouse_[b] = mouseDown_[b] = true;
      pointer_ = e.position;
      if (e.mouseButton == MouseButton::Left)
        pointerChanges_.push_back({PointerChange::Kind::Down, kMousePointer, e.position});
      break;
    }
    case T::MouseUp: {
      size_t b = index(e.mouseButton);
      if (!mouse_[b]) break;
      mouse_[b] = false;
      mouseUp_[b] = true;
      pointer_ = e.position;
      if (e.mouseButton == MouseButton::Left)
        pointerChanges_.push_back({PointerChange::Kind::Up, kMousePointer, e.position});
      break;
    }
    case T::MouseMove:
      // Several moves can arrive in one frame: distances add up, while the position takes the
      // latest.
      pointerDelta_ += e.delta;
      pointer_ = e.position;
      // The UI hears of mouse moves only as drags. When a finger holds the left button, its own
      // touch changes already report the drag.
      if (mouse_[index(MouseButton::Left)] && mouseFinger_ < 0)
        pointerChanges_.push_back({PointerChange::Kind::Move, kMousePointer, e.position});
      break;
    case T::Scroll:
      scroll_ += e.delta;
      break;
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
      touchChanged(e);
      break;
    case T::GamepadAdded:
      // Ids stay unique in the list, and a repeated announcement does not reset a gamepad's state.
      if (!gamepad(e.id)) gamepads_.push_back(Gamepad{e.id});
      break;
    case T::GamepadRemoved:
      std::erase_if(gamepads_, [&](const Gamepad& g) { return g.id == e.id; });
      break;
    case T::GamepadButtonDown:
    case T::GamepadButtonUp:
      if (Gamepad* g = gamepad(e.id)) {
        size_t b = index(e.gamepadButton);
        bool on = e.type == T::GamepadButtonDown;
        if (g->held[b] == on) break;
        g->held[b] = on;
        (on ? g->down : g->up)[b] = true;
      }
      break;
    case T::GamepadAxisMoved:
      if (Gamepad* g = gamepad(e.id))
        g->axes[index(e.gamepadAxis)] = std::clamp(e.value, -1.f, 1.f);
      break;
    case T::Tilt:
      // std::clamp would let a NaN through, so a non-finite reading is dropped first and the
      // previous one stays.
      if (!std::isfinite(e.value)) break;
      tilt_ = std::clamp(e.value, -90.f, 90.f);
      tiltRefused_ = false;
      break;
    case T::TiltRefused:
      tiltRefused_ = true;
      break;
  }
}

void Input::watchTilt(bool on) {
  if (on)
    tiltRefused_ = false;
  else
    tilt_.reset();  // a sensor turned off reports nothing more
  platform().watchTilt(on);
}

// The first finger to land while the left button is free becomes the mouse and keeps that role
// until it lifts. A finger already down does not inherit it; the next one to land can.
void Input::touchChanged(const InputEvent& e) {
  using T = InputEvent::Type;
  // Ended entries are skipped because ids are reused: a finger that lifts and another that lands
  // under the same id in one frame get separate entries.
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.id == e.id && t.phase != Touch::Phase::Ended;
  });
  size_t left = index(MouseButton::Left);
  if (e.type == T::TouchDown) {
    if (it != touches_.end()) return;  // already down
    touches_.push_back({e.id, e.position, {}, Touch::Phase::Began});
    pointerChanges_.push_back({PointerChange::Kind::Down, e.id, e.position});
    if (mouseFinger_ < 0 && !mouse_[left]) {
      mouseFinger_ = e.id;
      mouse_[left] = mouseDown_[left] = true;
      pointer_ = e.position;
    }
    return;
  }
  if (it == touches_.end()) return;  // a move or lift of a finger that never went down
  // The step must be taken before the position is overwritten. Moves from x = 10 to 14 to 15 in
  // one frame add up to 5.
  it->delta += e.position - it->position;
  it->position = e.position;
  if (e.id == mouseFinger_) {
    pointerDelta_ += e.position - pointer_;
    pointer_ = e.position;
  }
  if (e.type == T::TouchMove) {
    // Began outlasts a move in the same frame, so code waiting for a new touch still sees it.
    if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
    pointerChanges_.push_back({PointerChange::Kind::Move, e.id, e.position});
    return;
  }
  // A finger that lands and lifts within one frame reads only Ended, but pointerChanges_ holds
  // both its Down and its Up.
  it->phase = Touch::Phase::Ended;
  pointerChanges_.push_back({PointerChange::Kind::Up, e.id, e.position});
  if (e.id == mouseFinger_) {
    mouseFinger_ = -1;
    mouse_[left] = false;
    mouseUp_[left] = true;
  }
}

// While a finger acts as the mouse, only that finger's id matches, not kMousePointer. To have an
// effect, the call must come after beginFrame and before the axes are read.
void Input::takePointerMovement(int pointer) {
  bool isMouse = pointer == kMousePointer ? mouseFinger_ < 0 : pointer == mouseFinger_;
  if (isMouse) pointerDelta_ = {};
}

Gamepad* Input::gamepad(int id) {
  for (auto& g : gamepads_)
    if (g.id == id) return &g;
  return nullptr;
}

// Opposite directions cancel to 0, and two keys for the same direction count once.
float Input::keyAxis(Key negative, Key positive, Key negative2, Key positive2) const {
  float v = 0;
  if (key(negative) || key(negative2)) v -= 1;
  if (key(positive) || key(positive2)) v += 1;
  return v;
}

// Sources are summed first because a name that a control has written to counts as known even if it
// is not built in. Stick axes clamp the total: a held D key and a stick at 0.5 make 1.5, read as
// 1. Mouse axes are distances and stay unclamped.
float Input::axis(std::string_view name) const {
  float sources = 0;
  bool known = false;
  if (auto it = axisSources_.find(name); it != axisSources_.end()) {
    known = true;
    for (const auto& [src, v] : it->second) sources += v;
  }
  auto pad = [&](GamepadButton negative, GamepadButton positive) {
    return (gamepadButton(positive) ? 1.f : 0.f) - (gamepadButton(negative) ? 1.f : 0.f);
  };
  if (name == "Horizontal")
    return std::clamp(keyAxis(Key::Left, Key::Right, Key::A, Key::D) +
                          gamepadAxis(GamepadAxis::LeftX) +
                          pad(GamepadButton::DpadLeft, GamepadButton::DpadRight) + sources,
                      -1.f, 1.f);
  // Stick y points down but this axis points up, so the stick is subtracted: pushed fully up it
  // reads -1 and adds 1.
  if (name == "Vertical")
    return std::clamp(keyAxis(Key::Down, Key::Up, Key::S, Key::W) -
                          gamepadAxis(GamepadAxis::LeftY) +
                          pad(GamepadButton::DpadDown, GamepadButton::DpadUp) + sources,
                      -1.f, 1.f);
  if (name == "Look X") return std::clamp(gamepadAxis(GamepadAxis::RightX) + sources, -1.f, 1.f);
  if (name == "Look Y") return std::clamp(-gamepadAxis(GamepadAxis::RightY) + sources, -1.f, 1.f);
  if (name == "Mouse X") return pointerDelta_.x * kPixelAxis + sources;
  if (name == "Mouse Y") return -pointerDelta_.y * kPixelAxis + sources;
  if (name == "Mouse ScrollWheel") return scroll_.y * kNotchAxis + sources;
  // emplace reports an insertion only the first time, which limits the warning to one per name.
  if (!known && unknownAxes_.emplace(name).second)
    logWarning("input: no axis named \"" + std::string(name) + "\"");
  return sources;
}

// A source's new value replaces its old one and stays across frames until it is set again or
// cleared.
void Input::setAxisSource(std::string_view axis, const void* source, float value) {
  auto it = axisSources_.find(axis);
  if (it == axisSources_.end())
    it = axisSources_.emplace(std::string(axis), decltype(it->second){}).first;
  it->second[source] = value;
}

const Input::NamedButton* Input::named(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

Input::NamedButton& Input::namedSlot(std::string_view name) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), NamedButton{}).first;
  return it->second;
}

bool Input::button(std::string_view name) const {
  const NamedButton* b = named(name);
  if (!b) return false;
  for (Key k : b->keys)
    if (key(k)) return true;
  for (GamepadButton p : b->pads)
    if (gamepadButton(p)) return true;
  for (const auto& [src, held] : b->sources)
    if (held) return true;
  return false;
}

// Each binding has its own edge, so pressing a second bound key while the first is held reads as
// down again.
bool Input::buttonDown(std::string_view name) const {
  const NamedButton* b = named(name);
  if (!b) return false;
  if (b->downThisFrame) return true;
  for (Key k : b->keys)
    if (keyDown(k)) return true;
  for (GamepadButton p : b->pads)
    if (gamepadButtonDown(p)) return true;
  return false;
}

bool Input::buttonUp(std::string_view name) const {
  const NamedButton* b = named(name);
  if (!b) return false;
  if (b->upThisFrame) return true;
  for (Key k : b->keys)
    if (keyUp(k)) return true;
  for (GamepadButton p : b->pads)
    for (const auto& g : gamepads_)
      if (g.up[index(p)]) return true;
  return false;
}

void Input::bindButton(std::string_view name, Key key) {
  namedSlot(name).keys.push_back(key);
}

void Input::bindButton(std::string_view name, GamepadButton button) {
  namedSlot(name).pads.push_back(button);
}

void Input::setButtonSource(std::string_view name, const void* source, bool held) {
  NamedButton& b = namedSlot(name);
  // A new source starts as not held, so a first call with false makes no edge.
  bool& current = b.sources[source];
  if (current == held) return;
  current = held;
  (held ? b.downThisFrame : b.upThisFrame) = true;
}

// A control that goes away while holding a button counts as releasing it, so buttonUp still
// reports the end of the press.
void Input::clearSource(const void* source) {
  for (auto& [name, sources] : axisSources_) sources.erase(source);
  for (auto& [name, b] : buttons_) {
    auto it = b.sources.find(source);
    if (it == b.sources.end()) continue;
    if (it->second) b.upThisFrame = true;
    b.sources.erase(it);
  }
}

bool Input::gamepadButton(GamepadButton b) const {
  for (const auto& g : gamepads_)
    if (g.held[index(b)]) return true;
  return false;
}

bool Input::gamepadButtonDown(GamepadButton b) const {
  for (const auto& g : gamepads_)
    if (g.down[index(b)]) return true;
  return false;
}

// Gamepads are not summed, the largest magnitude wins with its sign: -0.8 and 0.5 give -0.8.
// Triggers skip the dead zone.
float Input::gamepadAxis(GamepadAxis a) const {
  float best = 0;
  bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
  for (const auto& g : gamepads_) {
    float v = g.axes[index(a)];
    if (!trigger) v = deadZone(v);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

}  // namespace dv
