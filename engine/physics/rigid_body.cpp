/*
 * Wraps a Bullet body that exists from construction, so mass, velocity and the other settings can
 * be used before the object joins a world. Enabling registers the body with PhysicsWorld, which
 * builds its real shape from the colliders below it. Settings that affect the shape or the pairs
 * go through PhysicsWorld::changed and reach Bullet at its next rebuild, while the others act on
 * the Bullet body directly.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"

namespace dv {

using bullet::fromBt;
using bullet::toBt;

namespace physics_detail {

// The mass, inertia and empty compound given here are placeholders until applyMassProperties and
// rebuildBody set the real ones. The compound is made first because the Bullet body keeps a
// pointer to it.
BodyState::BodyState() : compound(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get(), btVector3(1, 1, 1));
  // Drag is ours (see RigidBody::drag); Bullet's own damping stays off.
  info.m_linearDamping = 0;
  info.m_angularDamping = 0;
  info.m_linearSleepingThreshold = 0.05f;
  info.m_angularSleepingThreshold = 0.05f;
  body = std::make_unique<btRigidBody>(info);
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body->setUserPointer(&handle);
}

}  // namespace physics_detail

RigidBody::RigidBody() : state_(std::make_unique<physics_detail::BodyState>()) {
  state_->handle.body = this;
}

RigidBody::RigidBody(float mass) : RigidBody() {
  // Bullet takes a mass of zero for an immovable body, so a mass of 0 or less becomes 0.001 kg.
  mass_ = std::max(mass, 1e-3f);
}

RigidBody::~RigidBody() = default;

void RigidBody::setMass(float kg) {
  mass_ = std::max(kg, 1e-3f);
  applyMassProperties();
}

void RigidBody::setDrag(float drag) {
  // A negative drag would make the divisor in applyDrag less than 1 and speed the body up.
  drag_ = std::max(0.0f, drag);
}
void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // In a world the body has to be taken out and added again, because pairs already found were
  // filtered by the old kinematic state.
  if (physics_)
    physics_->changed(*this);
  else
    applyMassProperties();
}

void RigidBody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  // Outside a world the default gravity stands in; rebuildBody sets the world's value when the
  // body joins.
  Vec3 g = physics_ ? physics_->gravity() : Vec3{0, -9.81f, 0};
  state_->body->setGravity(on ? toBt(g) : btVector3(0, 0, 0));
}

void RigidBody::setFrozenRotation(bool x, bool y, bool z) {
  state_->body->setAngularFactor(btVector3(x ? 0 : 1, y ? 0 : 1, z ? 0 : 1));
  // The angular factor only scales later changes, so spin the body already has must be cleared
  // separately.
  if (x && y && z) state_->body->setAngularVelocity(btVector3(0, 0, 0));
}

void RigidBody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (physics_) physics_->changed(*this);
}

Vec3 RigidBody::velocity() const {
  return fromBt(state_->body->getLinearVelocity());
}

void RigidBody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  state_->body->setLinearVelocity(toBt(v));
  // A zero velocity does not wake a sleeping body, so setting it repeatedly lets the body rest.
  if (v.lengthSquared() > 0) state_->body->activate();
}

Vec3 RigidBody::angularVelocity() const {
  return fromBt(state_->body->getAngularVelocity());
}

void RigidBody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  state_->body->setAngularVelocity(toBt(w));
  if (w.lengthSquared() > 0) state_->body->activate();
}

// Adds spin times lever arm to the velocity of the centre of mass: spinning at (0,2,0), a point at
// offset (3,0,0) gains (0,0,-6).
Vec3 RigidBody::pointVelocity(Vec3 worldPoint) const {
  const btRigidBody& b = *state_->body;
  return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

// Bullet clears forces after each step, so a steady push has to be applied again at every fixed
// step.
void RigidBody::addForce(Vec3 force) {
  if (kinematic_) return;
  state_->body->applyCentralForce(toBt(force));
  state_->body->activate();
}

// Changes the velocity at once: 10 N s on a 2 kg body adds 5 m/s.
void RigidBody::addImpulse(Vec3 impulse) {
  if (kinematic_) return;
  state_->body->applyCentralImpulse(toBt(impulse));
  state_->body->activate();
}

void RigidBody::addImpulseAt(Vec3 impulse, Vec3 worldPoint) {
  if (kinematic_) return;
  btRigidBody& b = *state_->body;
  b.applyImpulse(toBt(impulse), toBt(worldPoint) - b.getCenterOfMassPosition());
  b.activate();
}

// The first call since the last step fills in the current rotation; after a moveRotation the
// requested one is kept. The two can thus be called in either order, and syncIn applies them
// together.
void RigidBody::movePosition(Vec3 position) {
  auto& s = *state_;
  if (!s.moveTarget) s.targetRotation = transform().rotation();
  s.targetPosition = position;
  s.moveTarget = true;
}

void RigidBody::moveRotation(const Quat& rotation) {
  auto& s = *state_;
  if (!s.moveTarget) s.targetPosition = transform().position();
  s.targetRotation = rotation.normalized();
  s.moveTarget = true;
}

bool RigidBody::sleeping() const {
  return state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
  if (kinematic_) return;
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  state_->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::wakeUp() {
  state_->body->activate(true);
}

void RigidBody::applyMassProperties() {
  btRigidBody& b = *state_->body;
  if (kinematic_) {
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet gets zero mass while mass_ keeps the set value for when the body becomes dynamic
    // again.
    b.setMassProps(0, btVector3(0, 0, 0));
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without colliders there is no shape to derive inertia from. A tenth of the mass matches a
    // solid ball of 0.5 m radius: 10 kg gives 1 kg m² about each axis.
    btVector3 inertia(mass_ * 0.1f, mass_ * 0.1f, mass_ * 0.1f);
    if (state_->compound->getNumChildShapes() > 0)
      state_->compound->calculateLocalInertia(mass_, inertia);
    b.setMassProps(mass_, inertia);
    // A plain activate cannot replace DISABLE_DEACTIVATION, so without the forced change a
    // formerly kinematic body would never fall asleep.
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    b.activate(true);
  }
  b.updateInertiaTensor();
}

void RigidBody::onEnabled() {
  physics_ = &world().service<PhysicsWorld>();
  physics_->add(*this);
}

void RigidBody::onDisabled() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

void RigidBody::inspect(Inspector& in) {
  // Writes go through the setters, so their limits hold here too: a drag of -1 is stored as 0.
  in.computed(
      "kinematic", [this] { return Value::boolean(kinematic_); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        setKinematic(on);
        return true;
      });
  in.computed(
      "drag", [this] { return Value::number(drag_); },
      [this](const Value& v) {
        double d;
        if (!valueToNumber(v, d)) return false;
        setDrag(static_cast<float>(d));
        return true;
      });
  in.computed(
      "velocity", [this] { return Value::vector(velocity()); },
      [this](const Value& v) {
        if (v.kind != Value::Kind::Vec3) return false;
        setVelocity(v.v);
        return true;
      });
  in.computed("speed", [this] { return Value::number(speed()); });
  in.computed("mass", [this] { return Value::number(mass_); });
  in.computed("angularDrag", [this] { return Value::number(angularDrag_); });
  in.computed("useGravity", [this] { return Value::boolean(useGravity_); });
}

}  // namespace dv
