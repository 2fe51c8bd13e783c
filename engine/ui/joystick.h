#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_handler.h"

namespace dv {

class LayoutRect;

// An on-screen stick: dragging inside its round base moves the knob (a child element) up to
// the base's edge and feeds the two named axes, -1..1 with y upwards, as a gamepad stick
// would. Released, it springs back to the centre.
class Joystick : public Behaviour, public PointerHandler {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  LayoutRect* knob = nullptr;  // may be empty: the axes still follow the finger
  float deadZone = 0.08f;      // fraction of the throw that reads as centred

  Vec2 value() const { return value_; }

  void onPointerDown(const PointerEvent& e) override { follow(e.position); }
  void onPointerDrag(const PointerEvent& e) override { follow(e.position); }
  void onPointerUp(const PointerEvent& e) override;
  void onDisabled() override { release(); }
  void onDestroyed() override;

 private:
  void follow(Vec2 screenPoint);
  void release();
  void feed();
  Vec2 value_;
};

}  // namespace dv
