#include "engine/ui/button.h"

namespace dv {

void Button::onClick(std::string handler, std::function<void()> run) {
  listeners_.push_back({std::move(handler), std::move(run)});
}

bool Button::boundTo(std::string_view handler) const {
  for (const auto& l : listeners_)
    if (l.handler == handler) return true;
  return false;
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
  if (pressedBy_ == e.pointer) pressedBy_ = kNone;
}

void Button::onPointerClick(const PointerEvent& e) {
  if (!interactable_ || !running()) return;
  // A listener may change the list (rebind, remove); run the ones present at the tap.
  auto run = listeners_;
  for (const auto& l : run)
    if (l.run) l.run();
}

void Button::inspect(Inspector& in) {
  in.computed(
      "interactable", [this] { return Value::boolean(interactable_); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        setInteractable(on);
        return true;
      });
}

}  // namespace dv
