/*
 * Finds the rectangle a graphic fills, falling back to the whole screen when no LayoutRect is
 * found.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_rect.h"

namespace dv {

Rect Graphic::screenRect() const {
  if (auto* r = object().getInParent<LayoutRect>()) return r->screenRect();
  return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

}  // namespace dv
