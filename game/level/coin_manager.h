#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/quat.h"

namespace dv {
class Camera;
}

namespace dv::game {

// Flies a touched coin towards the HUD's coin counter, shrinking it, then hides it and puts
// it back where it lay. Purely visual: the balance does not change.
class CoinManager : public Behaviour {
 public:
  SceneObject* coinPosTrans = nullptr;  // may be empty: the object tagged "CoinTargetPos"
  Vec3 firstPosition;
  Vec3 firstScale;
  Quat firstRotation;
  Camera* mainCamera = nullptr;
  Vec3 worldPos;
  bool isDespawned = false;

  void onFirstFrame() override;
  void onPhysicsStep() override;
  Sequence ReturnCoinPos(float duration);
  void Despawn(float duration);
  void ReturnFirstPos();
  void MoveToCoinPos(float duration);
  void inspect(Inspector& in) override;

 private:
  void MoveToCoinPos();
};

// On the player's bodies: a touched coin gets a CoinManager and flies off.
class PlayerManager : public Behaviour {
 public:
  void onCollision(const Collision& collision) override;
  // The scene's coins are trigger volumes, so that they never jolt a vehicle; touching one
  // counts as the collision.
  void onTriggerEntered(Collider& other) override;

 private:
  void touched(SceneObject& other);
};

}  // namespace dv::game
