#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace dv {

class SceneObject;
class World;

// Small builders the scene designer places the world with.
namespace kit {

// The game's palette (sRGB).
namespace palette {
constexpr Color grass = Color::hex(0x7DB65A);
constexpr Color darkField = Color::hex(0x5E9A45);
constexpr Color crop = Color::hex(0xE3C15B);
constexpr Color dirt = Color::hex(0xB98E5E);
constexpr Color asphalt = Color::hex(0x5A5F66);
constexpr Color water = Color::hex(0x5DA9D6);
constexpr Color barnRed = Color::hex(0xB5483A);
constexpr Color roofGrey = Color::hex(0x6F747C);
constexpr Color plantWhite = Color::hex(0xEDEFF2);
constexpr Color steel = Color::hex(0xA9B1BA);
constexpr Color wood = Color::hex(0x9A6B43);
constexpr Color cowWhite = Color::hex(0xF4F1EA);
constexpr Color cowPatch = Color::hex(0x2E2A27);
constexpr Color coinGold = Color::hex(0xF2C230);
constexpr Color goalRing = Color::hex(0x47D16C);
constexpr Color leaf = Color::hex(0x4F8F3A);
constexpr Color bark = Color::hex(0x7A5536);
constexpr Color white = Color::hex(0xF2F2EE);
constexpr Color hay = Color::hex(0xD9B45A);
constexpr Color hedge = Color::hex(0x4A7F35);
constexpr Color glass = Color::hex(0x6F8FA8);
constexpr Color doorDark = Color::hex(0x4B3A2E);
constexpr Color trim = Color::hex(0xF0EBE0);
constexpr Color stone = Color::hex(0x9C968C);
constexpr Color cream = Color::hex(0xE8DCC4);
constexpr Color tankerSteel = Color::hex(0xC9D1D9);
constexpr Color tractorGreen = Color::hex(0x3E8E41);
constexpr Color truckOrange = Color::hex(0xE0823A);
constexpr Color pickupBlue = Color::hex(0x3A6EA5);
}  // namespace palette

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
