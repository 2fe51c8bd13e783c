#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace dv {

struct UiDraw;

// A drawn UI element (an image or a text). It fills the rectangle of its object's LayoutRect
// (or, without one, that of the nearest parent with one). Drawn in tree order: parents before
// children, siblings in order, so later ones cover earlier ones. A raycast target takes the
// taps that land on it, so nothing under it is pressed.
class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Screen pixels from the top-left.
  Rect screenRect() const;

  // Draws into draw.rect.
  virtual void draw(const UiDraw& draw) = 0;
};

}  // namespace dv
