#pragma once

#include <functional>

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::game {
class GameManager;
}

namespace dv::farm {

// Builds the gameplay scene's interface and fills the controller's references to it: the HUD
// (countdown, coins, level label, options, reset and rate buttons, the minimap's frame, the
// driving and walking controls), the start popup, the in-game panels, the restart loading
// panel, the ad-loading popup, the backdrop and the loading overlay back to the menu.
// `underControls` builds what lies under the driving controls (the vehicle camera's look area
// and button), so that the pedals take their own taps and it all hides on foot.
void buildGameHud(World& world, game::GameManager& gm,
                  const std::function<void(SceneObject& driving)>& underControls);

}  // namespace dv::farm
