/*
 * Sizes a UI canvas to the screen and registers it with the UiSystem while it is enabled. Dividing
 * screen pixels by the scale gives the reference pixels that layouts use.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace dv {

float Canvas::scaleFor(int screenWidth, int screenHeight) {
  // A screen without a size gets 1, so callers can divide by the scale.
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  return std::sqrt((screenWidth / kReferenceWidth) * (screenHeight / kReferenceHeight));
}

float Canvas::scale() const {
  return scaleFor(Screen::width, Screen::height);
}

Vec2 Canvas::size() const {
  float s = scale();
  return {Screen::width / s, Screen::height / s};
}

Rect Canvas::safeRect() {
  const float s = scaleFor(Screen::width, Screen::height);
  const float w = Screen::width / s, h = Screen::height / s;
  // At 1920x1080 the least margin is 43.2; a left inset of 120 pixels replaces it on that side,
  // leaving a width of 1756.8.
  const float least = kSafeMarginOfHeight * h;
  const Screen::Insets& in = Screen::safeArea;
  const float left = std::max(least, in.left / s), right = std::max(least, in.right / s);
  const float top = std::max(least, in.top / s), bottom = std::max(least, in.bottom / s);
  return {left, bottom, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)};
}

void Canvas::onEnabled() {
  world().service<UiSystem>().addCanvas(this);
}

void Canvas::onDisabled() {
  if (auto* ui = world().findService<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace dv
