#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/handler_bindings.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/press_look.h"

namespace dv {

// A tappable button: a tap on it calls its click listeners in the order added. Each listener
// carries the name of the handler it runs ("LevelSelected(3)"), which is how the console's
// click finds it. A button that is not interactable shows a dimmed look and refuses the click;
// it still takes the taps on it (nothing under it reacts), and the press bindings of its object
// still run, so a press may switch it on before its click. A pressed one shows a darker,
// slightly smaller look. Its object carries the drawn parts (an Image, usually, and children
// such as a label).
class Button : public Behaviour, public PointerHandler, public PressLook {
 public:
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  float pressedScale = 0.95f;
  Color disabledTint{0.72f, 0.72f, 0.72f, 0.5f};

  void onClick(std::string handler, std::function<void()> run);
  void removeListeners() { clicks_.clear(); }
  bool boundTo(std::string_view handler) const { return clicks_.has(handler); }

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  bool pressed() const { return pressedBy_ != kNone; }
  // The look for this frame: normal, pressed or disabled.
  Color lookTint() const override;
  float lookScale() const override { return interactable_ && pressed() ? pressedScale : 1; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;
  void onDisabled() override { pressedBy_ = kNone; }
  // Console field: interactable.
  void inspect(Inspector& in) override;

 private:
  static constexpr int kNone = -1000;
  HandlerBindings<> clicks_;
  bool interactable_ = true;
  int pressedBy_ = kNone;
};

}  // namespace dv
