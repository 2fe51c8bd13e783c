/*
 * Checks the placement arithmetic of transforms under a parent, and how a World looks objects up
 * by name and tag. Each test builds its own small World and compares positions and directions
 * within 1e-4 per axis, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace dv {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesComeThroughTheParentChain) {
  World world;
  auto& parent = world.createObject("parent");
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  auto& child = world.createObject("child", &parent);
  child.transform().setLocalPosition({0, 0, 1});  // one unit ahead of the parent
  // Scale makes the offset (0, 0, 2), the 90 degree yaw turns it to (2, 0, 0), and the parent's
  // position brings it to 12.
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});

  child.transform().setPosition({10, 4, 0});
  // The world offset of 4 up is untouched by the yaw and halved by the parent's scale.
  expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldPlacementOrNot) {
  World world;
  auto& a = world.createObject("a");
  a.transform().setLocalPosition({5, 0, 0});
  a.transform().setLocalEulerAngles({0, 45, 0});
  auto& b = world.createObject("b");
  b.transform().setLocalPosition({1, 2, 3});

  b.setParent(&a, true);
  expectNear(b.transform().position(), {1, 2, 3});
  b.setParent(nullptr, true);
  expectNear(b.transform().position(), {1, 2, 3});
  // With false the local numbers stay as they are, so the object moves in the world.
  b.setParent(&a, false);
  expectNear(b.transform().localPosition(), {1, 2, 3});
  EXPECT_EQ(a.children().size(), 1u);
  // A cycle is refused.
  a.setParent(&b);
  // b already hangs under a, so a keeps its place as a root.
  EXPECT_EQ(a.parent(), nullptr);
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
  World world;
  auto& o = world.createObject("o");
  o.transform().setPosition({1, 1, 1});
  o.transform().lookAt({1, 1, 11});
  expectNear(o.transform().forward(), {0, 0, 1});
  o.transform().lookAt({-9, 1, 1});
  expectNear(o.transform().forward(), {-1, 0, 0});
}

TEST(Transform, LookupByNameAndTagSkipsHiddenObjects) {
  World world;
  auto& a = world.createObject("Coin");
  a.setTag("Coin");
  auto& b = world.createObject("Coin");
  b.setTag("Coin");
  b.setActive(false);
  EXPECT_EQ(world.find("Coin"), &a);
  EXPECT_EQ(world.findAllWithTag("Coin").size(), 1u);
  // Unlike find and the tag lookups, findAll by name also counts the hidden object.
  EXPECT_EQ(world.findAll("Coin").size(), 2u);
  a.setActive(false);
  EXPECT_EQ(world.findWithTag("Coin"), nullptr);
}

}  // namespace
}  // namespace dv
