/*
 * Works out where a UI element lies on the screen. frame collects the layout rectangles from the
 * element up to the canvas and places them from the top down with placeIn, each in the frame of
 * the one before. Scales travel beside the unscaled rectangles and are applied only when
 * canvasRect or screenRect reads the result. Nothing is cached, so a changed layout or screen size
 * shows at the next call.
 */
#include "engine/ui/layout_rect.h"

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace dv {

// A negative scale swaps the edges, so they are sorted again: x 10 to 30 with scale -1 and offset
// 40 gives 30 and 10, stored as x 10, width 20.
Rect LayoutFrame::canvasRect() const {
  float x0 = laidOut.x * scale.x + offset.x, x1 = laidOut.xMax() * scale.x + offset.x;
  float y0 = laidOut.y * scale.y + offset.y, y1 = laidOut.yMax() * scale.y + offset.y;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

// Turning y over makes the upper edge the origin: on a canvas 600 high, y 100 with height 50 at
// scale 2 starts at (600 - 150) * 2 = 900.
Rect LayoutFrame::screenRect(float s) const {
  Rect r = canvasRect();
  return {r.x * s, (canvasSize.y - r.yMax()) * s, r.width * s, r.height * s};
}

Canvas* LayoutRect::canvas() const {
  return object().getInParent<Canvas>();
}

LayoutFrame LayoutRect::placeIn(const LayoutFrame& parent) const {
  Rect p = parent.laidOut;
  if (layout.safeArea) p = Canvas::safeRect();
  const Layout& l = layout;
  float ax0 = p.x + p.width * l.anchorMin.x, ax1 = p.x + p.width * l.anchorMax.x;
  float ay0 = p.y + p.height * l.anchorMin.y, ay1 = p.y + p.height * l.anchorMax.y;
  // Stretched over a parent 400 wide from x 0, a size of -40 gives w = 360; a centred pivot lands
  // at 200 and the left edge at 20.
  float w = ax1 - ax0 + l.size.x, h = ay1 - ay0 + l.size.y;
  float px = ax0 + (ax1 - ax0) * l.pivot.x + l.position.x;
  float py = ay0 + (ay1 - ay0) * l.pivot.y + l.position.y;
  LayoutFrame f = parent;
  f.laidOut = {px - l.pivot.x * w, py - l.pivot.y * h, w, h};
  // Own scale about the pivot, inside the ancestors' scales.
  Vec3 s = object().transform().localScale();
  if (s.x != 1 || s.y != 1) {
    // This offset keeps the pivot still: with px 200, scale 0.5 and an unscaled parent it is 100,
    // so 200 maps to 200 and an edge at 20 to 110.
    f.offset = {px * (1 - s.x) * parent.scale.x + parent.offset.x,
                py * (1 - s.y) * parent.scale.y + parent.offset.y};
    f.scale = {s.x * parent.scale.x, s.y * parent.scale.y};
  }
  return f;
}

LayoutFrame LayoutRect::frame() const {
  // The chain up to the canvas; objects without a layout rectangle pass their parent's on,
  // and the canvas's own object is the whole canvas.
  std::vector<const LayoutRect*> chain;
  for (const SceneObject* o = &object(); o; o = o->parent()) {
    const LayoutRect* rect = nullptr;
    bool isCanvas = false;
    for (const auto& b : o->behaviours()) {
      if (dynamic_cast<const Canvas*>(b.get()))
        isCanvas = true;
      else if (!rect)
        rect = dynamic_cast<const LayoutRect*>(b.get());
    }
    // Stops before adding a layout rectangle found on the canvas's own object, as that object
    // stands for the whole canvas.
    if (isCanvas) break;
    if (rect) chain.push_back(rect);
  }
  float s = Canvas::scaleFor(Screen::width, Screen::height);
  LayoutFrame f = LayoutFrame::canvas({Screen::width / s, Screen::height / s});
  // The chain was gathered from the element upwards, so it is read backwards: a parent's frame
  // must exist before its child's.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = (*it)->placeIn(f);
  return f;
}

Rect LayoutRect::screenRect() const {
  return frame().screenRect(Canvas::scaleFor(Screen::width, Screen::height));
}

}  // namespace dv
