/*
 * Sends two events to the same PauseWhileAway call: the app being paused, and a gamepad already
 * seen in use dropping out of the input service's list.
 */
#include "scenes/pause_when_away.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/level/game_manager.h"

namespace dv {

void PauseWhenAway::onAppPaused(bool paused) {
  if (paused && gameManager) gameManager->PauseWhileAway();
}

void PauseWhenAway::onFrame() {
  const auto& pads = world().service<Input>().gamepads();
  bool lost = false;
  // Erasing the missing id makes one disconnect pause once; if it stayed, every later frame would
  // pause again.
  std::erase_if(used_, [&](int id) {
    bool gone =
        std::none_of(pads.begin(), pads.end(), [&](const Gamepad& p) { return p.id == id; });
    lost = lost || gone;
    return gone;
  });
  for (const Gamepad& pad : pads)
    if (pad.inUse() && std::find(used_.begin(), used_.end(), pad.id) == used_.end())
      used_.push_back(pad.id);
  if (lost && gameManager) gameManager->PauseWhileAway();
}

}  // namespace dv
