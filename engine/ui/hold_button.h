#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/press_look.h"

namespace dv {

class Input;

// An on-screen control held down with a finger: while pressed it holds the named input
// button (buttonName, e.g. "Accelerate") and adds axisValue to the named axis (e.g.
// "Horizontal" -1 for "SteerLeft"), as a key would.
class HoldButton : public Behaviour, public PointerHandler, public PressLook {
 public:
  HoldButton() = default;
  HoldButton(std::string button, std::string axisName = {}, float value = 0)
      : buttonName(std::move(button)), axis(std::move(axisName)), axisValue(value) {}

  std::string buttonName;
  std::string axis;  // empty: feeds no axis
  float axisValue = 0;
  Color pressedTint{0.75f, 0.75f, 0.75f, 1};
  float pressedScale = 0.94f;

  bool held() const { return presses_ > 0; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisabled() override;
  void onDestroyed() override;
  Color lookTint() const override { return held() ? pressedTint : Color{1, 1, 1, 1}; }
  float lookScale() const override { return held() ? pressedScale : 1; }

 private:
  void feed();
  int presses_ = 0;
};

}  // namespace dv
