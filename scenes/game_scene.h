#pragma once

namespace dv {
class World;
}

namespace dv::farm {

constexpr int kGameSceneIndex = 3;
constexpr const char* kGameSceneName = "Game Scene";

// The gameplay scene: the farm, the four vehicles, the farmer, the cameras, the HUD and
// panels, the ten levels, with the level controller wired to all of them. It plays the level
// that GameManager::currentLevel names.
void buildGameScene(World& world);

}  // namespace dv::farm
