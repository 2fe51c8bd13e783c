#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace dv {

class Collider;
class RigidBody;
class SceneObject;

// One point where two colliders touch, as seen by the object that receives the report.
struct ContactPoint {
  Vec3 point;            // world position, metres
  Vec3 normal;           // unit, from the other collider towards this one
  float separation = 0;  // metres; negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A collision as one of its two objects sees it: reported once, when the two start touching.
struct Collision {
  Collider* collider = nullptr;   // the other object's collider (of the first contact)
  SceneObject* object = nullptr;  // the other object (its body's object when it has a body)
  RigidBody* body = nullptr;      // the other object's body; nullptr for a static collider
  // The other object's velocity minus this one's just before they met, m/s.
  Vec3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

}  // namespace dv
