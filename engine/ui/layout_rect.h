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

// Where an element ended up: its rectangle as laid out (the one its children are placed in),
// and the scales of it and its ancestors, which map a laid-out point p to p * scale + offset.
// In reference pixels of the canvas, y upwards.
struct LayoutFrame {
  Rect laidOut;
  Vec2 scale{1, 1};
  Vec2 offset;
  Vec2 canvasSize;

  // The whole canvas.
  static LayoutFrame canvas(Vec2 canvasSize) {
    return {{0, 0, canvasSize.x, canvasSize.y}, {1, 1}, {}, canvasSize};
  }
  // The drawn rectangle, scales applied.
  Rect canvasRect() const;
  // The same in screen pixels from the top-left, for a canvas scale.
  Rect screenRect(float canvasScale) const;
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
  Rect canvasRect() const { return frame().canvasRect(); }
  // In screen pixels from the top-left corner.
  Rect screenRect() const;
  // The product of the local scales from this element up to the canvas.
  Vec2 lossyScale() const { return frame().scale; }
  // The canvas above this element, or nullptr.
  Canvas* canvas() const;

  // This element placed in its parent's frame.
  LayoutFrame placeIn(const LayoutFrame& parent) const;
  // Placed from the canvas down.
  LayoutFrame frame() const;
};

}  // namespace dv
