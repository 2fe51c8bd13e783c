#pragma once

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

namespace dv::testing {

// Keeps every trigger entry and collision its object receives.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> entered;  // names of the other colliders' objects
  std::vector<Collision> collisions;

  void onTriggerEntered(Collider& other) override { entered.push_back(other.object().name()); }
  void onCollision(const Collision& c) override { collisions.push_back(c); }
};

// One physics step of 0.02 s per call.
inline void steps(World& world, int n) {
  for (int i = 0; i < n; ++i) world.step(0.02f);
}

}  // namespace dv::testing
