/*
 * Derives world placement by walking the parent chain on every call, with nothing cached, and
 * turns world values back into local ones when setting. Parent factors go on the left, so the
 * innermost transform applies first.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace dv {

Mat4 Transform::worldMatrix() const {
  Mat4 m = localMatrix();
  for (const SceneObject* p = owner_.parent(); p; p = p->parent())
    m = p->transform().localMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  const SceneObject* p = owner_.parent();
  if (!p) return localPosition_;
  return p->transform().worldMatrix().transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const SceneObject* p = owner_.parent(); p; p = p->parent())
    q = p->transform().localRotation() * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = owner_.parent(); p; p = p->parent())
    s = scale(s, p->transform().localScale());
  return s;
}

void Transform::setPosition(Vec3 p) {
  const SceneObject* parent = owner_.parent();
  localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
}

void Transform::setRotation(const Quat& q) {
  const SceneObject* parent = owner_.parent();
  // Normalized so that rounding does not build up over repeated turns.
  localRotation_ = (parent ? parent->transform().rotation().inverse() * q : q).normalized();
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (d.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(d, worldUp));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angleAxis(degrees, axis);
  // Swings the offset from the point: half a turn about up takes x = 3 around x = 1 to x = -1.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

}  // namespace dv
