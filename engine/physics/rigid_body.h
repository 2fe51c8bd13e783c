#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/quat.h"

namespace dv {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

// A simulated body: the colliders on its object and below it (down to another body) make its
// shape. Dynamic bodies move under forces, gravity and contacts and write their object's
// placement after every step; kinematic bodies follow their object and push dynamic ones
// without being pushed. Setting the object's position or rotation from outside moves the body
// there at once (a teleport; a dynamic body keeps its velocity).
//
// Units: kilograms, metres, seconds; angular velocity in radians per second (world axes).
class RigidBody : public Behaviour {
 public:
  RigidBody();
  explicit RigidBody(float mass);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float kg);
  // Each physics step multiplies the velocity by 1 / (1 + drag x step).
  float drag() const { return drag_; }
  void setDrag(float drag);
  // The same rule for the angular velocity.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  // Rotation about the chosen world axes is locked (a walking character locks all three).
  void setFrozenRotation(bool x, bool y, bool z);
  // The centre of mass in the object's own axes, metres from its origin (lower is steadier).
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 local);

  Vec3 velocity() const;
  void setVelocity(Vec3 metresPerSecond);
  float speed() const { return velocity().length(); }
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 radiansPerSecond);
  // The velocity of a point fixed to the body, m/s.
  Vec3 pointVelocity(Vec3 worldPoint) const;

  // Forces (newtons) act during the next physics step; impulses (newton seconds) at once.
  void addForce(Vec3 force);
  void addImpulse(Vec3 impulse);
  void addImpulseAt(Vec3 impulse, Vec3 worldPoint);

  // A kinematic body glides to the placement by the next step, pushing what is in the way.
  void movePosition(Vec3 position);
  void moveRotation(const Quat& rotation);

  bool sleeping() const;
  void sleep();
  void wakeUp();

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

  // Engine-internal: the body's Bullet side.
  physics_detail::BodyState& state() { return *state_; }
  const physics_detail::BodyState& state() const { return *state_; }
  void applyMassProperties();

 private:
  std::unique_ptr<physics_detail::BodyState> state_;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vec3 centerOfMass_;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace dv
