#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "scenes/palette.h"

namespace dv {

class SceneObject;
class World;

// Small builders the scene designer places the world with.
namespace kit {

// A deterministic stream of numbers in 0..1, so that scattered scenery is the same every run.
struct Scatter {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Adds `shape` to `into`, turned by Euler `degrees` and placed at `at`.
void part(Mesh& into, const Mesh& shape, Vec3 at, Vec3 degrees = {}, Vec3 scale = {1, 1, 1});
// A flat-shaded solid from its planar faces (each a convex polygon); faces are turned to face
// away from the solid's centre, so the corner order does not matter. Convex solids only.
Mesh solid(const std::vector<std::vector<Vec3>>& faces, Color color);
// A gable: a triangular prism along x, `length` long, its base `width` wide (z) on y = 0 and
// its ridge `height` above.
Mesh prism(float length, float width, float height, Color color);
// A convex outline in the x-z plane pulled up `thickness` from y = 0, its top in `top`.
Mesh extrude(const std::vector<Vec2>& outline, float thickness, Color top, Color sides);

// One shared material per colour and look, so that static batching can merge by material.
std::shared_ptr<Material> material(Color color, bool lit = true);

// An object showing `mesh`, placed at `position` turned by `yawDegrees` about up.
SceneObject& meshObject(World& world, SceneObject* parent, std::string name, Mesh mesh,
                        Vec3 position, float yawDegrees = 0, bool castShadows = true);
// A still copy of how `source` and its children look: their mesh renderers, sharing meshes and
// materials, at the same local poses, under `parent`; nothing else of them comes along.
SceneObject& copyLook(World& world, const SceneObject& source, SceneObject* parent);
// A box standing on `base` (the centre of its bottom face), with a solid collider.
SceneObject& solidBox(World& world, SceneObject* parent, std::string name, Vec3 base, Vec3 size,
                      Color color, float yawDegrees = 0);
// An invisible trigger volume centred at `centre`.
SceneObject& triggerBox(World& world, SceneObject* parent, std::string name, Vec3 centre,
                        Vec3 size);

}  // namespace kit
}  // namespace dv
