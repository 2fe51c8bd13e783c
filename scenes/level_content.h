#pragma once

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::game {
class GameManager;
}

namespace dv::farm {

// Builds the ten level roots under the gameplay scene, each hidden until its level is set up:
// its LevelFiveScript, the goal (a glowing ring the arrow points at, with its trigger, the
// LevelTrigger and the finale's cameras and walking figure), the parking props, the failure
// volumes, the coins along the route, and the set pieces of the levels that have them. Fills
// the controller's LevelNumber and PlayerPositions (the start markers). `arrow` is the
// guidance arrow that the goals aim.
void buildLevels(World& world, game::GameManager& gm, SceneObject& arrow);

// The 3D guidance arrow, pointing along +z.
SceneObject& buildGuidanceArrow(World& world);

}  // namespace dv::farm
