/*
 * Keeps the settings of colliders and builds Bullet shapes from them. Enabling a collider
 * registers it with the world's PhysicsWorld and disabling removes it; in between, setters report
 * changes through shapeChanged(). makeShape() works the world scale into the dimensions but leaves
 * out the centre offset, which has to be applied where the shape is placed, as worldBounds() does.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace dv {

namespace {

Vec3 absScale(Vec3 s) {
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
float largest(float a, float b) {
  return std::max(a, b);
}
// Bullet keeps a collision margin inside small shapes; it must stay well inside them.
float marginFor(float smallestHalfExtent) {
  // A half extent of 0.1 gives 0.02; from 0.2 upwards the margin stays at 0.04, and from 0.005
  // downwards at 0.001.
  return std::clamp(smallestHalfExtent * 0.2f, 0.001f, 0.04f);
}

}  // namespace

Collider::Collider() : state_(std::make_unique<physics_detail::ColliderState>()) {}
// Defined here because ColliderState is only declared in the header.
Collider::~Collider() = default;

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(Vec3 center) {
  if (center_ == center) return;
  center_ = center;
  shapeChanged();
}

void Collider::setFriction(float friction) {
  friction_ = std::max(0.0f, friction);
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
  shapeChanged();
}

void Collider::shapeChanged() {
  // Null while the collider is not registered, as in the subclass constructors that call
  // setCenter(), so the new value is just stored.
  if (physics_) physics_->changed(*this);
}

RigidBody* Collider::attachedBody() const {
  // The stored body counts only while the state is live and up to date. Otherwise the search
  // climbs from the collider's own object, and the nearest running body wins; a body that is not
  // running is passed over.
  if (state_->live && !state_->dirty) return state_->attached;
  for (const SceneObject* o = &object(); o; o = o->parent())
    if (auto* b = o->get<RigidBody>(); b && b->running()) return b;
  return nullptr;
}

bool Collider::worldBounds(Vec3& min, Vec3& max) const {
  if (!state_->live || !state_->shape) return false;
  btVector3 lo, hi;
  // Only position and rotation go to Bullet, since the shape already contains the scale.
  Vec3 p = transform().transformPoint(center_);
  state_->shape->getAabb(bullet::toBt(p, transform().rotation()), lo, hi);
  min = bullet::fromBt(lo);
  max = bullet::fromBt(hi);
  return true;
}

void Collider::onEnabled() {
  physics_ = &world().service<PhysicsWorld>();
  physics_->add(*this);
}

void Collider::onDisabled() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

void Collider::inspect(Inspector& in) {
  in.computed(
      "isTrigger", [this] { return Value::boolean(trigger_); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        // Goes through the setter so that the physics world hears of the change.
        setTrigger(on);
        return true;
      });
  in.computed("center", [this] { return Value::vector(center_); });
}

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(size) {
  setCenter(center);
}

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 worldScale) const {
  // Negative sizes and scales count by their magnitude, and the next line keeps a flat box from
  // having no thickness: size (2, 0, 1) at scale 1 gives half extents (1, 0.001, 0.5).
  Vec3 half = scale(absScale(size_), absScale(worldScale)) * 0.5f;
  half = {std::max(half.x, 1e-3f), std::max(half.y, 1e-3f), std::max(half.z, 1e-3f)};
  auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
  box->setMargin(marginFor(std::min({half.x, half.y, half.z})));
  return box;
}

void BoxCollider::inspect(Inspector& in) {
  Collider::inspect(in);
  in.computed("size", [this] { return Value::vector(size_); });
}

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(radius) {
  setCenter(center);
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 worldScale) const {
  Vec3 s = absScale(worldScale);
  // A ball can't stretch along one axis, so the largest scale applies to all: radius 0.5 at scale
  // (1, 3, 2) gives 1.5.
  float r = std::max(std::fabs(radius_) * largest(s.x, largest(s.y, s.z)), 1e-3f);
  return std::make_unique<btSphereShape>(r);
}

void SphereCollider::inspect(Inspector& in) {
  Collider::inspect(in);
  in.computed("radius", [this] { return Value::number(radius_); });
}

CapsuleCollider::CapsuleCollider(float radius, float height, Vec3 center)
    : radius_(radius), height_(height) {
  setCenter(center);
}

void CapsuleCollider::setSize(float radius, float height) {
  radius_ = radius;
  height_ = height;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 worldScale) const {
  Vec3 s = absScale(worldScale);
  // The radius follows the larger of the x and z scales, the height only y. At scale 1, radius 0.5
  // and height 2 leave a straight part of 1; a height under twice the radius leaves 0, which is a
  // ball.
  float r = std::max(std::fabs(radius_) * largest(s.x, s.z), 1e-3f);
  float h = std::fabs(height_) * s.y;
  // Bullet's capsule height is the straight part between the two half balls.
  return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

void CapsuleCollider::inspect(Inspector& in) {
  Collider::inspect(in);
  in.computed("radius", [this] { return Value::number(radius_); });
  in.computed("height", [this] { return Value::number(height_); });
}

}  // namespace dv
