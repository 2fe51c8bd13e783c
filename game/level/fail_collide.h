#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// A failure volume: the player entering it loses the level.
class FailCollide : public Behaviour {
 public:
  void onTriggerEntered(Collider& other) override;

 private:
  Sequence Failure();
};

}  // namespace dv::game
