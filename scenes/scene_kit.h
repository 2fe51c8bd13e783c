#pragma once

#include <memory>
#include <string>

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
}  // namespace palette

// One shared material per colour and look, so that static batching can merge by material.
std::shared_ptr<Material> material(Color color, bool lit = true);

// An object showing `mesh`, placed at `position` turned by `yawDegrees` about up.
SceneObject& meshObject(World& world, SceneObject* parent, std::string name, Mesh mesh,
                        Vec3 position, float yawDegrees = 0, bool castShadows = true);
// A box standing on `base` (the centre of its bottom face), with a solid collider.
SceneObject& solidBox(World& world, SceneObject* parent, std::string name, Vec3 base, Vec3 size,
                      Color color, float yawDegrees = 0);
// An invisible trigger volume centred at `centre`.
SceneObject& triggerBox(World& world, SceneObject* parent, std::string name, Vec3 centre,
                        Vec3 size);

}  // namespace kit
}  // namespace dv
