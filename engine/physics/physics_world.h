#pragma once

#include <memory>

#include "engine/core/subsystem.h"
#include "engine/math/vec.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace dv {

class World;
class Collider;
class RigidBody;

// The simulation of a world's bodies and colliders, made on first use as a world service and
// stepped at every fixed step: the bodies follow or teleport to their objects' placements,
// the step runs, dynamic bodies write their placements back, and then the trigger entries and
// the collisions that began in the step are delivered to the behaviours of both objects.
//
// Layers: every object is on one of 32 layers (SceneObject::layer); two layers meet unless
// the collision matrix says otherwise. Two static colliders never meet, and a collision
// needs a dynamic body on one side; a trigger reports any body (dynamic or kinematic).
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 metresPerSecondSquared);

  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;
  // The layers that a layer meets.
  LayerMask collisionMask(int layer) const;

  // Casts see the placements of the last physics step (a collider or body moved since counts
  // from the next step), and colliders and bodies switched on or off since at once.
  //
  // A triangle mesh is hit from its front only (the side its corners turn clockwise on, as
  // Mesh has it): a cast from under the terrain passes through it.
  //
  // The nearest hit along a ray of at most maxDistance metres (direction need not be unit).
  bool raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
               TriggerHits triggers = TriggerHits::Report);
  // The nearest hit on the segment from `from` to `to`.
  bool linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit,
                TriggerHits triggers = TriggerHits::Report);
  bool linecast(Vec3 from, Vec3 to, const CastFilter& filter, RaycastHit& hit);

  // Counts of what takes part in the simulation now.
  int bodyCount() const;
  int colliderCount() const;

  void fixedStep(float step) override;

  // Engine-internal: registration by colliders and bodies, and the Bullet world.
  struct Impl;
  Impl& impl() { return *impl_; }
  void add(Collider& c);
  void remove(Collider& c);
  void changed(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  // Kinematic switch, centre of mass or gravity changed.
  void changed(RigidBody& b);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace dv
