/*
 * Assembles the player's farmer and the camera that follows him. A figure is a torso with four
 * limb objects under it, and the walk behaviour on its owner is given those limbs to work with.
 * Meshes and material are made on first use and shared by later figures. The farmer has to exist
 * before his camera, which takes him as its target.
 */
#include "scenes/farmer.h"

#include <memory>

#include "engine/character/character_camera.h"
#include "engine/character/character_controller.h"
#include "engine/character/character_walk.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap_item.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/palette.h"

namespace dv {

namespace {

using namespace kit::palette;
constexpr Color kShirt = barnRed;
constexpr Color kOveralls = pickupBlue;
constexpr Color kStraw = crop;
constexpr Color kBoots = wood;

std::shared_ptr<Material> figureMaterial() {
  static auto material = Material::make();
  return material;
}

// Marks the mesh as changed after its last part is in, then moves it to shared ownership so that
// many renderers can hold the one copy.
std::shared_ptr<Mesh> shared(Mesh mesh) {
  mesh.changed();
  return std::make_shared<Mesh>(std::move(mesh));
}

// The parts, made once and shared by every farmer.
struct FigureMeshes {
  std::shared_ptr<Mesh> torso, leg, arm;
};

const FigureMeshes& figureMeshes() {
  static const FigureMeshes meshes = [] {
    FigureMeshes m;
    Mesh torso;
    // Torso heights count from the soles, not from a joint: the shirt, 0.62 tall about 1.2, spans
    // 0.89 to 1.51, and the head starts just above it at 1.52.
    MeshBuilder::append(torso, MeshBuilder::box({0.46f, 0.62f, 0.26f}, kShirt),
                        Mat4::translation({0, 1.2f, 0}));
    MeshBuilder::append(torso, MeshBuilder::box({0.2f, 0.22f, 0.22f}, skin),
                        Mat4::translation({0, 1.63f, 0}));
    MeshBuilder::append(torso, MeshBuilder::cylinder(0.23f, 0.03f, 12, kStraw),
                        Mat4::translation({0, 1.75f, 0}));
    MeshBuilder::append(torso, MeshBuilder::cylinder(0.13f, 0.12f, 10, kStraw),
                        Mat4::translation({0, 1.81f, 0}));
    m.torso = shared(std::move(torso));
    // Limbs hang from their pivot (the hip or the shoulder) at the origin.
    Mesh leg;
    // Half its length below the origin, so the top end sits on the pivot. The boot's sole ends at
    // -0.89, which the hip height of 0.88 brings level with the owner's origin.
    MeshBuilder::append(leg, MeshBuilder::box({0.17f, 0.78f, 0.2f}, kOveralls),
                        Mat4::translation({0, -0.39f, 0}));
    MeshBuilder::append(leg, MeshBuilder::box({0.18f, 0.1f, 0.28f}, kBoots),
                        Mat4::translation({0, -0.84f, 0.04f}));
    m.leg = shared(std::move(leg));
    Mesh arm;
    MeshBuilder::append(arm, MeshBuilder::box({0.12f, 0.5f, 0.14f}, kShirt),
                        Mat4::translation({0, -0.25f, 0}));
    MeshBuilder::append(arm, MeshBuilder::box({0.1f, 0.1f, 0.1f}, skin),
                        Mat4::translation({0, -0.55f, 0}));
    m.arm = shared(std::move(arm));
    return m;
  }();
  return meshes;
}

// The object's origin is the joint itself, so turning the object swings the limb from its top end.
SceneObject& limb(World& world, const char* name, SceneObject& parent, Vec3 pivot,
                  const std::shared_ptr<Mesh>& mesh) {
  SceneObject& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(pivot);
  o.addBehaviour<MeshRenderer>(mesh, figureMaterial());
  return o;
}

}  // namespace

SceneObject& buildFarmerFigure(World& world, SceneObject& owner) {
  const FigureMeshes& m = figureMeshes();
  SceneObject& figure = world.createObject("Figure", &owner);
  figure.addBehaviour<MeshRenderer>(m.torso, figureMaterial());
  auto& walk = owner.addBehaviour<CharacterWalk>();
  // The hips lie 0.12 either side of the middle; the arms at 0.3 clear the shirt's half width of
  // 0.23.
  walk.leftLeg = &limb(world, "LeftLeg", figure, {-0.12f, 0.88f, 0}, m.leg);
  walk.rightLeg = &limb(world, "RightLeg", figure, {0.12f, 0.88f, 0}, m.leg);
  walk.leftArm = &limb(world, "LeftArm", figure, {-0.3f, 1.46f, 0}, m.arm);
  walk.rightArm = &limb(world, "RightArm", figure, {0.3f, 1.46f, 0}, m.arm);
  return figure;
}

SceneObject& buildFarmer(World& world, SceneObject* parent) {
  SceneObject& farmer = world.createObject("Farmer", parent);
  farmer.setTag("Player");
  // A negative index means there is no such layer, and the farmer then keeps the one he has.
  if (int layer = layerNamed("Character"); layer >= 0) farmer.setLayer(layer);
  auto& body = farmer.addBehaviour<RigidBody>(75.0f);
  // With all three axes frozen, a collision cannot tip or spin him.
  body.setFrozenRotation(true, true, true);
  // Centred at half its height, the capsule stands on the farmer's origin, the same level as the
  // figure's soles.
  auto& capsule = farmer.addBehaviour<CapsuleCollider>(0.3f, 1.8f, Vec3{0, 0.9f, 0});
  // It slides along walls; the controller sets its speed on the ground.
  capsule.setFriction(0);
  farmer.addBehaviour<CharacterController>();
  farmer.addBehaviour<MinimapItem>();  // the level points it at the goal
  buildFarmerFigure(world, farmer);
  return farmer;
}

SceneObject& buildFarmerCamera(World& world, SceneObject& farmer, SceneObject* parent) {
  SceneObject& view = world.createObject("FarmerCamera", parent);
  view.setTag("MainCamera");
  auto& camera = view.addBehaviour<Camera>();
  // The wall margin is 0.2 m: a nearer near plane keeps a wall's face out of the picture.
  camera.nearClip = 0.1f;
  auto& follow = view.addBehaviour<CharacterCamera>();
  follow.target = &farmer;
  // Leaves out the farmer's own layer, so that his capsule does not count as an obstacle to the
  // view.
  follow.collisionMask = ~layerBit(layerNamed("Character"));
  // Comes after the target is set, since "behind" is measured from it.
  follow.snapBehind();
  return view;
}

}  // namespace dv
