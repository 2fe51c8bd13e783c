#include "engine/ui/layout_rect.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace dv {

namespace {

Vec2 canvasSizeOf(const Canvas* c) {
  float s = Canvas::scaleFor(Screen::width, Screen::height);
  return c ? c->size() : Vec2{Screen::width / s, Screen::height / s};
}

Rect scaleAbout(const Rect& r, Vec2 p, float sx, float sy) {
  float x0 = p.x + (r.x - p.x) * sx, x1 = p.x + (r.xMax() - p.x) * sx;
  float y0 = p.y + (r.y - p.y) * sy, y1 = p.y + (r.yMax() - p.y) * sy;
  return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

}  // namespace

Canvas* LayoutRect::canvas() const {
  return object().getInParent<Canvas>();
}

const LayoutRect* LayoutRect::parentRect() const {
  if (object().get<Canvas>()) return nullptr;
  for (SceneObject* o = object().parent(); o; o = o->parent()) {
    if (o->get<Canvas>()) return nullptr;
    if (auto* r = o->get<LayoutRect>()) return r;
  }
  return nullptr;
}

Rect LayoutRect::unscaledRect(const Canvas* canvas, Vec2 canvasSize) const {
  if (object().get<Canvas>()) return {0, 0, canvasSize.x, canvasSize.y};
  Rect parent{0, 0, canvasSize.x, canvasSize.y};
  if (layout.safeArea) {
    float m = Canvas::kSafeMarginOfHeight * canvasSize.y;
    parent = {m, m, canvasSize.x - 2 * m, canvasSize.y - 2 * m};
  } else if (const LayoutRect* p = parentRect()) {
    parent = p->unscaledRect(canvas, canvasSize);
  }
  const Layout& l = layout;
  float ax0 = parent.x + parent.width * l.anchorMin.x,
        ax1 = parent.x + parent.width * l.anchorMax.x;
  float ay0 = parent.y + parent.height * l.anchorMin.y,
        ay1 = parent.y + parent.height * l.anchorMax.y;
  float w = ax1 - ax0 + l.size.x, h = ay1 - ay0 + l.size.y;
  float px = ax0 + (ax1 - ax0) * l.pivot.x + l.position.x;
  float py = ay0 + (ay1 - ay0) * l.pivot.y + l.position.y;
  return {px - l.pivot.x * w, py - l.pivot.y * h, w, h};
}

Rect LayoutRect::canvasRect() const {
  const Canvas* c = canvas();
  Vec2 size = canvasSizeOf(c);
  Rect r = unscaledRect(c, size);
  for (const LayoutRect* node = this; node; node = node->parentRect()) {
    Vec3 s = node->object().transform().localScale();
    if (s.x == 1 && s.y == 1) continue;
    Rect own = node->unscaledRect(c, size);
    Vec2 pivot{own.x + own.width * node->layout.pivot.x, own.y + own.height * node->layout.pivot.y};
    r = scaleAbout(r, pivot, s.x, s.y);
  }
  return r;
}

Vec2 LayoutRect::lossyScale() const {
  Vec2 s{1, 1};
  for (const LayoutRect* node = this; node; node = node->parentRect()) {
    Vec3 l = node->object().transform().localScale();
    s = {s.x * l.x, s.y * l.y};
  }
  return s;
}

Rect LayoutRect::screenRect() const {
  const Canvas* c = canvas();
  float s = c ? c->scale() : Canvas::scaleFor(Screen::width, Screen::height);
  Vec2 size = canvasSizeOf(c);
  Rect r = canvasRect();
  return {r.x * s, (size.y - r.yMax()) * s, r.width * s, r.height * s};
}

}  // namespace dv
