#pragma once

namespace dv {

class World;

namespace game {
class AdsManager;
}

// The run-long ads manager, its ad unit ids, SDK key and anchors taken from the settings.
game::AdsManager& createAdsManager(World& world);

}  // namespace dv
