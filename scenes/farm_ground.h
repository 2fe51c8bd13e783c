#pragma once

namespace dv {
class SceneObject;
class World;
}  // namespace dv

namespace dv::farm {

// The ground as drawn and as solid: the terrain sampled every kGroundCell metres, in square
// tiles that the camera culls one by one.
constexpr float kGroundCell = 12.5f;

// The height of the ground's triangles at a point (what a wheel or a fence post meets), which
// differs from the terrain's own curve between the samples.
float surfaceHeight(float x, float z);

// The ground tiles under `root`, each drawn and solid.
void buildGround(World& world, SceneObject& root);

}  // namespace dv::farm
