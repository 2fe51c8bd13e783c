/*
 * Tracks the pointer holding a button for its pressed look, and runs the listeners on a click.
 */
#include "engine/ui/button.h"

namespace dv {

void Button::onClick(std::string handler, std::function<void()> run) {
  clicks_.add(handler, std::move(run));
}

void Button::setInteractable(bool on) {
  interactable_ = on;
  if (!on) pressedBy_ = kNone;
}

Color Button::lookTint() const {
  if (!interactable_) return disabledTint;
  if (pressed()) return pressedTint;
  return {1, 1, 1, 1};
}

void Button::onPointerDown(const PointerEvent& e) {
  if (interactable_) pressedBy_ = e.pointer;
}

void Button::onPointerUp(const PointerEvent& e) {
  // The release of another pointer leaves the press as it is.
  if (pressedBy_ == e.pointer) pressedBy_ = kNone;
}

void Button::onPointerClick(const PointerEvent& e) {
  // Depends on the state at the click, not at the press before it.
  if (!interactable_ || !running()) return;
  clicks_.run();
}

void Button::inspect(Inspector& in) {
  in.computed(
      "interactable", [this] { return Value::boolean(interactable_); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        // Goes through the setter so that switching off also drops a held press.
        setInteractable(on);
        return true;
      });
}

}  // namespace dv
