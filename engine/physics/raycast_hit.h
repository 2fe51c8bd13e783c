#pragma once

#include "engine/math/vec.h"
#include "engine/physics/layers.h"

namespace dv {

class Collider;
class RigidBody;
class SceneObject;

// The nearest thing a line cast met.
struct RaycastHit {
  Vec3 point;          // world position, metres
  Vec3 normal;         // unit surface normal at the point, facing the cast's origin
  float distance = 0;  // metres from the cast's origin
  Collider* collider = nullptr;
  RigidBody* body = nullptr;      // the body the collider moves with; nullptr when static
  SceneObject* object = nullptr;  // the collider's object
  bool isTrigger = false;
};

// Whether casts see trigger volumes.
enum class TriggerHits { Report, Ignore };

// What a cast may hit: layers in `mask`, triggers unless ignored, anything but `ignore`'s
// colliders.
struct CastFilter {
  LayerMask mask = kAllLayers;
  TriggerHits triggers = TriggerHits::Report;
  const RigidBody* ignore = nullptr;
};

}  // namespace dv
