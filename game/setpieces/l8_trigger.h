#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Hides a vehicle a second after the player reaches this trigger volume (each entry).
class L8Trigger : public Behaviour {
 public:
  SceneObject* Gaari = nullptr;
  void onTriggerEntered(Collider& other) override;
  void inspect(Inspector& in) override;

 private:
  Sequence CarOff();
};

}  // namespace dv::game
