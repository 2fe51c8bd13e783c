#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

class btCollisionShape;

namespace dv {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderState;
}

// A solid shape or a trigger volume on a scene object. A collider on an object with a
// RigidBody, or below one, moves with that body; any other collider is static and follows its
// object's transform. An object may carry several. A disabled collider (or one on a hidden
// object) takes no part in the simulation and reports nothing.
//
// Dimensions are in the object's own units and scale with its world scale as it is when the
// collider is switched on or changed.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  // A trigger volume reports entries (onTriggerEntered) and never pushes anything.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape's centre from the object's origin, in the object's own axes.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  // Surface: friction (0 slides freely; two surfaces multiply) and bounciness (0..1).
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  // The body that carries this collider, or nullptr for a static collider.
  RigidBody* attachedBody() const;
  // The collider's world-space box; false while it is not in the simulation.
  bool worldBounds(Vec3& min, Vec3& max) const;

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

  // Engine-internal: the shape for a world scale of `scale`, and the collider's Bullet side.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // A static triangle mesh can not move with a body.
  virtual bool staticOnly() const { return false; }
  physics_detail::ColliderState& state() { return *state_; }

 protected:
  // Subclasses call this when a dimension changes.
  void shapeChanged();

 private:
  std::unique_ptr<physics_detail::ColliderState> state_;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  Vec3 center_;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  bool trigger_ = false;
};

// A box of `size` (full edge lengths) around the centre.
class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 size, Vec3 center = {});
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void inspect(Inspector& in) override;

 private:
  Vec3 size_ = Vec3::one();
};

// A ball of `radius` around the centre.
class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, Vec3 center = {});
  float radius() const { return radius_; }
  void setRadius(float radius);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void inspect(Inspector& in) override;

 private:
  float radius_ = 0.5f;
};

// A capsule standing along the object's y axis: `height` tip to tip (at least 2 x radius).
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Vec3 center = {});
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setSize(float radius, float height);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  void inspect(Inspector& in) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
};

}  // namespace dv
