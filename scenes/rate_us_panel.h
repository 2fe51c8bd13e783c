#pragma once

namespace dv {
class World;
namespace game {
class RateUsScript;
}
}  // namespace dv

namespace dv::farm {

// The gameplay scene's rate-us prompt, asking every fourth start from the fifth on: its popup
// on a canvas of its own over the HUD and its panels, hidden until the prompt opens it.
game::RateUsScript& buildRateUsPanel(World& world);

}  // namespace dv::farm
