/*
 * Finds the scale between reference and screen pixels, and keeps the canvas listed with the UI
 * system while enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace dv {

float Canvas::scaleFor(int screenWidth, int screenHeight) {
  // A screen without area gets 1, which keeps size from dividing by 0.
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  // For 3840x1080 this is sqrt(2 * 1), about 1.41.
  return std::sqrt((screenWidth / kReferenceWidth) * (screenHeight / kReferenceHeight));
}

float Canvas::scale() const {
  return scaleFor(Screen::width, Screen::height);
}

Vec2 Canvas::size() const {
  float s = scale();
  return {Screen::width / s, Screen::height / s};
}

void Canvas::onEnabled() {
  world().service<UiSystem>().addCanvas(this);
}

void Canvas::onDisabled() {
  if (auto* ui = world().findService<UiSystem>()) ui->removeCanvas(this);
}

}  // namespace dv
