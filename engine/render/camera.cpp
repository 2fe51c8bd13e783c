/*
 * Places a camera's view on its target and converts points between world and screen. The viewport
 * becomes a pixel rectangle, whose aspect shapes both the projection matrix and the half extents
 * used by the point conversions, so drawing and picking agree. Enabling and disabling enter and
 * leave the registry that the main camera search reads.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"
#include "engine/render/screen.h"

namespace dv {

Camera::~Camera() {
  RenderRegistry::leave(*this, registered_);
}

Camera* Camera::main(World& world) {
  auto* reg = world.findService<RenderRegistry>();
  if (!reg) return nullptr;
  Camera* best = nullptr;
  for (Camera* c : reg->cameras()) {
    if (c->target) continue;
    if (c->object().tag() == "MainCamera") return c;
    // The strict comparison keeps the first of several cameras with equal depth.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

int Camera::targetWidth() const {
  return target ? target->width() : Screen::width;
}
int Camera::targetHeight() const {
  return target ? target->height() : Screen::height;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  // Edges are clamped, not the size: x -0.25 with width 1 on an 800 pixel target gives 0 to 600.
  float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  float x1 = std::clamp(viewport.xMax(), 0.0f, 1.0f), y1 = std::clamp(viewport.yMax(), 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty viewport counts as square, which keeps a zero out of the projection's aspect.
  return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  return Mat4::view(transform().position(), transform().rotation());
}

Mat4 Camera::projectionMatrix() const {
  if (projection == Projection::Orthographic)
    return Mat4::orthographic(orthographicSize, aspect(), nearClip, farClip);
  return Mat4::perspective(fieldOfView, aspect(), nearClip, farClip);
}

Vec2 Camera::halfExtent() const {
  float halfHeight = projection == Projection::Orthographic
                         ? orthographicSize
                         : std::tan(fieldOfView * kDeg2Rad * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
  Vec3 v = transform().rotation().inverse() * (world - transform().position());
  Vec2 e = halfExtent();
  // Perspective extents grow with distance: at 60 degrees the half height is 0.577 at z 1 and 5.77
  // at z 10. A point level with the camera uses 1 to avoid dividing by zero; behind it, z stays
  // negative and the picture position is mirrored.
  float scale = projection == Projection::Orthographic || std::fabs(v.z) < 1e-12f ? 1 : v.z;
  float nx = v.x / (e.x * scale), ny = v.y / (e.y * scale);
  Rect r = pixelRect();
  return {r.x + (nx * 0.5f + 0.5f) * r.width, r.y + (0.5f - ny * 0.5f) * r.height, v.z};
}

// Undoes worldToScreen with z as the depth. In perspective, z 0 puts every screen point at the
// camera's own position.
Vec3 Camera::screenToWorld(Vec3 screen) const {
  Rect r = pixelRect();
  float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
  float ny = r.height > 0 ? 1 - (screen.y - r.y) / r.height * 2 : 0;
  Vec2 e = halfExtent();
  float scale = projection == Projection::Orthographic ? 1 : screen.z;
  Vec3 v{nx * e.x * scale, ny * e.y * scale, screen.z};
  return transform().position() + transform().rotation() * v;
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  // Starting at the near plane gives perspective points distinct positions, from which the
  // direction is taken; orthographic rays all run parallel to forward.
  Vec3 start = screenToWorld({screen.x, screen.y, nearClip});
  Vec3 dir = projection == Projection::Orthographic ? transform().forward()
                                                    : (start - transform().position()).normalized();
  return {start, dir};
}

void Camera::onEnabled() {
  RenderRegistry::enter(*this, registered_);
}

void Camera::onDisabled() {
  RenderRegistry::leave(*this, registered_);
}

void Camera::inspect(Inspector& in) {
  in.field("fieldOfView", fieldOfView);
  in.field("orthographicSize", orthographicSize);
  in.field("nearClip", nearClip);
  in.field("farClip", farClip);
  in.field("depth", depth);
  in.computed(
      "orthographic", [this] { return Value::boolean(projection == Projection::Orthographic); },
      [this](const Value& v) {
        bool on;
        // A value that does not convert is refused before the projection is touched.
        if (!valueToBool(v, on)) return false;
        projection = on ? Projection::Orthographic : Projection::Perspective;
        return true;
      });
}

}  // namespace dv
