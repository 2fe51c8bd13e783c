#pragma once

#include "engine/math/mat4.h"

namespace dv {

class SceneObject;

// Placement of a scene object: local values relative to its parent, world values through
// the parent chain.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  void setLocalRotation(const Quat& q) { localRotation_ = q.normalized(); }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }

  Vec3 position() const;
  Quat rotation() const;
  // The product of the scales down the chain (exact only without rotated, non-uniform parents).
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Mat4 localMatrix() const { return Mat4::trs(localPosition_, localRotation_, localScale_); }
  Mat4 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const { return worldMatrix().transformPoint(local); }
  Vec3 inverseTransformPoint(Vec3 world) const {
    return worldMatrix().inverse().transformPoint(world);
  }
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns so that forward points at `target`, keeping up towards world up.
  void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
  void rotateAround(Vec3 point, Vec3 axis, float degrees);

 private:
  SceneObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
};

}  // namespace dv
