/*
 * Copies the look of a small truck under another object and checks the copy against the source.
 * The truck has a drawn body with physics, a drawn wheel and a child that draws nothing, all made
 * in one build call that also makes the copy. Meshes, shadow flags, local poses and the child tree
 * must carry over, while the rigid body and the collider must not.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/scene_kit.h"

namespace dv {
namespace {

TEST(CopyLook, CopiesTheDrawnPartsAtTheirPosesAndNothingElse) {
  World world;
  SceneObject* body = nullptr;
  SceneObject* copy = nullptr;
  SceneObject* holder = nullptr;
  world.build([&] {
    body = &world.createObject("Truck");
    body->transform().setPosition({10, 0, 5});
    body->addBehaviour<RigidBody>(1200.0f);
    body->addBehaviour<BoxCollider>(Vec3{2, 2, 5});
    auto mesh = std::make_shared<Mesh>(MeshBuilder::box({2, 2, 5}, Color::hex(0xE0823A)));
    // The last argument turns shadows off here, while the wheel keeps the default, so the copy has
    // to carry both settings over.
    body->addBehaviour<MeshRenderer>(mesh, nullptr, false);
    SceneObject& wheel = world.createObject("Wheel", body);
    wheel.transform().setLocalPosition({1, -0.5f, 2});
    wheel.transform().setLocalRotation(Quat::euler(0, 0, 90));
    wheel.addBehaviour<MeshRenderer>(mesh, nullptr);
    world.createObject("Sound", body);  // nothing drawn: an empty place in the copy
    holder = &world.createObject("Shot");
    holder->transform().setPosition({-50, 0, 0});
    copy = &kit::copyLook(world, *body, holder);
  });
  ASSERT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->name(), "Truck");
  EXPECT_EQ(copy->get<RigidBody>(), nullptr);
  EXPECT_EQ(copy->get<Collider>(), nullptr);
  ASSERT_NE(copy->get<MeshRenderer>(), nullptr);
  EXPECT_EQ(copy->get<MeshRenderer>()->mesh, body->get<MeshRenderer>()->mesh);
  EXPECT_FALSE(copy->get<MeshRenderer>()->castShadows);
  // The holder stands at x = -50, so keeping the world position would give a local x of 60. The 10
  // shows that the source's own local position is reused.
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{10, 0, 5}));

  SceneObject* wheel = copy->findChild("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->transform().localPosition(), (Vec3{1, -0.5f, 2}));
  EXPECT_LT(angleBetween(wheel->transform().localRotation(), Quat::euler(0, 0, 90)), 1e-3f);
  EXPECT_TRUE(wheel->get<MeshRenderer>()->castShadows);
  SceneObject* sound = copy->findChild("Sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->behaviours().empty());
}

}  // namespace
}  // namespace dv
