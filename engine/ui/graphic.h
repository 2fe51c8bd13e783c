#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace dv {

class LayoutRect;
struct UiDraw;

// A drawn UI element (an image or a text) on an object with a LayoutRect. Drawn in tree
// order: parents before children, siblings in order, so later ones cover earlier ones. A
// raycast target takes the taps that land on it, so nothing under it is pressed.
class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // nullptr (logged once) when the object has no LayoutRect.
  LayoutRect* layoutRect() const;
  // Screen pixels from the top-left; empty without a LayoutRect.
  Rect screenRect() const;

  virtual void draw(const UiDraw& draw) = 0;

 private:
  mutable bool warned_ = false;
};

}  // namespace dv
