/*
 * Counts the pointers pressing the control and feeds its held state to Input, so with two fingers
 * down it is released only when the second lifts.
 */
#include "engine/ui/hold_button.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace dv {

void HoldButton::onPointerDown(const PointerEvent&) {
  ++presses_;
  feed();
}

void HoldButton::onPointerUp(const PointerEvent&) {
  // An up that arrives after onDisabled() has cleared the count must not take it below zero.
  if (presses_ > 0) --presses_;
  feed();
}

void HoldButton::onDisabled() {
  presses_ = 0;
  feed();
}

void HoldButton::onDestroyed() {
  if (auto* input = world().findService<Input>()) input->clearSource(this);
}

void HoldButton::feed() {
  Input& input = world().service<Input>();
  if (!buttonName.empty()) input.setButtonSource(buttonName, this, held());
  if (!axis.empty()) input.setAxisSource(axis, this, held() ? axisValue : 0);
}

}  // namespace dv
