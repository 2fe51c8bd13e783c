/*
 * Turns a pointer position into two axis values and moves the knob to match. follow() sets value_
 * and release() zeroes it; both end in feed(), which hands the value to Input under this object's
 * pointer until onDestroyed() clears it.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace dv {

void Joystick::follow(Vec2 p) {
  auto* base = object().get<LayoutRect>();
  if (!base) return;
  Rect r = base->screenRect();
  float radius = std::min(r.width, r.height) / 2;
  if (radius <= 0) return;
  Vec2 offset = p - r.center();
  float len = offset.length();
  if (len > radius) offset = offset * (radius / len);
  Vec2 v{offset.x / radius, -offset.y / radius};
  float m = v.length();
  // Rescales so that the value rises from 0 at the dead zone's edge: with deadZone 0.2, an m of
  // 0.6 gives 0.5. Dividing by m leaves only the direction of v.
  value_ = m <= deadZone ? Vec2{} : v * ((std::min(m, 1.0f) - deadZone) / (1 - deadZone) / m);
  if (knob) {
    Canvas* c = base->canvas();
    float s = c ? c->scale() : 1;
    // The offset is in screen pixels with y downwards; the knob's position is in canvas units with
    // y upwards.
    knob->setAnchoredPosition({offset.x / s, -offset.y / s});
  }
  feed();
}

void Joystick::onPointerUp(const PointerEvent&) {
  release();
}

void Joystick::release() {
  value_ = {};
  if (knob) knob->setAnchoredPosition({0, 0});
  feed();
}

void Joystick::onDestroyed() {
  if (auto* input = world().findService<Input>()) input->clearSource(this);
}

void Joystick::feed() {
  Input& input = world().service<Input>();
  if (!horizontalAxis.empty()) input.setAxisSource(horizontalAxis, this, value_.x);
  if (!verticalAxis.empty()) input.setAxisSource(verticalAxis, this, value_.y);
}

}  // namespace dv
