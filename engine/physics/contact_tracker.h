#pragma once

#include <vector>

#include "engine/physics/collision.h"

class btCollisionObject;
class btDispatcher;

namespace dv {

class SceneObject;

namespace physics_detail {

// Turns the contact manifolds of a step into reports: a trigger entry when a trigger volume
// and another collider start to overlap, a collision for each side when two solids start to
// touch. Pairs that stay in contact report nothing more until they part.
class ContactTracker {
 public:
  void collect(btDispatcher& dispatcher);
  // Hands the reports of the last collect() to the behaviours of both objects.
  void deliver();
  // Drops the pairs of an object that leaves the simulation.
  void forget(const btCollisionObject* object);

 private:
  struct Key {
    const btCollisionObject* a;
    const btCollisionObject* b;
    auto operator<=>(const Key&) const = default;
  };
  struct TriggerEntry {
    Collider* trigger;
    Collider* other;
  };
  struct Report {
    SceneObject* receiver;
    Collision collision;
  };

  std::vector<Key> touching_;     // sorted
  std::vector<Key> overlapping_;  // sorted
  std::vector<TriggerEntry> entries_;
  std::vector<Report> reports_;
};

}  // namespace physics_detail

}  // namespace dv
