#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace dv {

class Canvas;

// Where a UI element sits in its parent's rectangle. Values are in reference pixels with y
// upwards and (0, 0) the parent's bottom-left corner, as a layout reads on paper.
struct Layout {
  Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle placed at `position`
  Vec2 position;           // of the pivot, from the anchors' reference point
  // Added to the span between the anchors: the size itself for anchors at one point; for
  // stretched anchors a negative value insets the edges.
  Vec2 size{100, 100};
  // Lay out in the canvas's safe area instead of the parent's rectangle.
  bool safeArea = false;

  // Anchored at one point of the parent (pivot at the same fraction of this rectangle).
  static Layout at(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  // Stretched over the parent, `inset` reference pixels in from every edge.
  static Layout fill(float inset = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
  }
  Layout inSafeArea() const {
    Layout l = *this;
    l.safeArea = true;
    return l;
  }
};

// The layout rectangle of a UI element: computes its place on the screen from the chain of
// parent rectangles up to the canvas. The object's local scale scales it (and its children)
// about its pivot, so scale tweens work on UI elements; rotation and position of the
// transform are not used.
class LayoutRect : public Behaviour {
 public:
  LayoutRect() = default;
  explicit LayoutRect(const Layout& l) : layout(l) {}

  Layout layout;

  Vec2 anchoredPosition() const { return layout.position; }
  void setAnchoredPosition(Vec2 p) { layout.position = p; }

  // In reference pixels of the canvas, y upwards from the bottom-left, scales applied.
  Rect canvasRect() const;
  // In screen pixels from the top-left corner.
  Rect screenRect() const;
  // The product of the local scales from this element up to the canvas.
  Vec2 lossyScale() const;
  // The canvas above this element, or nullptr.
  Canvas* canvas() const;

 private:
  // Laid out without any scale: the rectangle children are placed in.
  Rect unscaledRect(const Canvas* canvas, Vec2 canvasSize) const;
  const LayoutRect* parentRect() const;
};

}  // namespace dv
