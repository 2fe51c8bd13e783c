/*
 * Turns immediate-mode calls into quads on the current Draw2D, a pointer held in one
 * function-local static. It is not owned here, so it must be reset before the Draw2D goes away.
 */
#include "engine/ui/gui.h"

#include "engine/render/draw2d.h"
#include "engine/render/screen.h"

namespace dv::gui {

namespace {
Draw2D*& target() {
  static Draw2D* current = nullptr;
  return current;
}
}  // namespace

void setTarget(Draw2D* t) {
  target() = t;
}

void drawTexture(const Rect& r, const std::shared_ptr<Texture>& texture, Color tint) {
  if (!target()) return;
  Quad2D q;
  q.rect = r;
  q.color = tint;
  q.texture = texture;
  target()->quad(q);
}

void drawRect(const Rect& r, Color color) {
  drawTexture(r, nullptr, color);
}

int screenWidth() {
  return target() ? target()->screenWidth() : Screen::width;
}
int screenHeight() {
  return target() ? target()->screenHeight() : Screen::height;
}

}  // namespace dv::gui
