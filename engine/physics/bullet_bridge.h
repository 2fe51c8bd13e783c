#pragma once

// Bullet's side of the physics module, for engine/physics, engine/vehicle and
// engine/character only: conversions, what each Bullet collision object stands for, and the
// state that colliders and bodies keep in the Bullet world.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/math/quat.h"
#include "engine/physics/layers.h"

namespace dv {

class Collider;
class PhysicsWorld;
class RigidBody;
class SceneObject;

namespace bullet {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vec3 p, const Quat& q) {
  return btTransform(toBt(q), toBt(p));
}

// What a Bullet collision object stands for; kept in its user pointer.
struct Handle {
  SceneObject* object = nullptr;  // whose layer and tag it carries
  Collider* collider = nullptr;   // the collider of an own object; nullptr for a body
  RigidBody* body = nullptr;      // the body it moves with, if any
  bool trigger = false;
};

inline const Handle* handleOf(const btCollisionObject* o) {
  return o ? static_cast<const Handle*>(o->getUserPointer()) : nullptr;
}
// The collider of a hit or a contact: `childIndex` picks a body's part.
Collider* colliderOf(const btCollisionObject* o, int childIndex);

btDiscreteDynamicsWorld& dynamicsOf(PhysicsWorld& physics);
btRigidBody& bodyOf(RigidBody& body);

// Actions run at the start of each step, before gravity and contacts are solved: a vehicle's
// suspension pushes there, so that a vehicle at rest reads no speed after the step.
void addPreStepAction(PhysicsWorld& physics, btActionInterface* action);
void removePreStepAction(PhysicsWorld& physics, btActionInterface* action);

}  // namespace bullet

namespace physics_detail {

// A collider's part of the simulation: its shape, and its own collision object when it is
// static or a trigger (a solid collider on a body is a child of the body's compound instead).
struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> own;
  bullet::Handle handle;
  RigidBody* attached = nullptr;  // the body whose compound or motion carries it
  bool live = false;              // registered with the physics world
  bool dirty = true;              // shape or attachment must be rebuilt
  bool inWorld = false;           // `own` is in the Bullet world
  Vec3 syncedPosition;            // the placement last given to `own`
  Quat syncedRotation;
  int syncedLayer = -1;
};

// A body's part of the simulation.
struct BodyState {
  BodyState();
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;  // compound child i is parts[i]
  bullet::Handle handle;
  bool live = false;
  bool shapeDirty = true;
  bool inWorld = false;
  bool moveTarget = false;  // a kinematic move is pending
  Vec3 targetPosition;
  Quat targetRotation;
  Vec3 syncedPosition;  // the object's placement last read or written
  Quat syncedRotation;
  int syncedLayer = -1;
  Vec3 stepVelocity;  // the linear velocity at the start of the last step
};

}  // namespace physics_detail

}  // namespace dv
