#include "scenes/pause_when_away.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/level/game_manager.h"

namespace dv {

namespace {

// Past the sticks' and triggers' rest.
constexpr float kMoved = 0.3f;

bool inUse(const Gamepad& pad) {
  return std::any_of(pad.held.begin(), pad.held.end(), [](bool b) { return b; }) ||
         std::any_of(pad.axes.begin(), pad.axes.end(),
                     [](float a) { return std::fabs(a) > kMoved; });
}

}  // namespace

void PauseWhenAway::onAppPaused(bool paused) {
  if (paused && gameManager) gameManager->PauseWhileAway();
}

void PauseWhenAway::onFrame() {
  const auto& pads = world().service<Input>().gamepads();
  bool lost = false;
  std::erase_if(used_, [&](int id) {
    bool gone =
        std::none_of(pads.begin(), pads.end(), [&](const Gamepad& p) { return p.id == id; });
    lost = lost || gone;
    return gone;
  });
  for (const Gamepad& pad : pads)
    if (inUse(pad) && std::find(used_.begin(), used_.end(), pad.id) == used_.end())
      used_.push_back(pad.id);
  if (lost && gameManager) gameManager->PauseWhileAway();
}

}  // namespace dv
