#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv {

namespace game {
class GameManager;
}

// Pauses the level when the player is away from it: the window loses the focus, the app goes
// to the background, or the gamepad the player was using disconnects.
class PauseWhenAway : public Behaviour {
 public:
  game::GameManager* gameManager = nullptr;

  void onAppPaused(bool paused) override;
  void onFrame() override;

 private:
  std::vector<int> used_;  // gamepads (by id) that have moved something in this level
};

}  // namespace dv
