#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace dv {

class Draw2D;

// What a UI element draws with: the frame's quad batch, the canvas scale, and the look its
// ancestors give it (a pressed button shrinks and darkens everything on it).
struct UiDraw {
  Draw2D* out = nullptr;
  float canvasScale = 1;
  // The element's rectangle in screen pixels (before the look), and its own scale and that
  // of its parents (a pulsing element).
  Rect rect;
  float elementScale = 1;
  Color tint{1, 1, 1, 1};
  // The look's placement: a screen point p is drawn at p * lookScale + lookOffset.
  float lookScale = 1;
  Vec2 lookOffset;

  Rect place(const Rect& r) const {
    return {r.x * lookScale + lookOffset.x, r.y * lookScale + lookOffset.y, r.width * lookScale,
            r.height * lookScale};
  }
  Color tinted(const Color& c) const {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
  }
  // A look that also scales by `s` about the screen point `pivot` (inside the current look).
  UiDraw scaledAbout(float s, Vec2 pivot) const {
    UiDraw d = *this;
    d.lookScale = s * lookScale;
    d.lookOffset = pivot * ((1 - s) * lookScale) + lookOffset;
    return d;
  }
  UiDraw tintedBy(const Color& c) const {
    UiDraw d = *this;
    d.tint = tinted(c);
    return d;
  }
};

}  // namespace dv
