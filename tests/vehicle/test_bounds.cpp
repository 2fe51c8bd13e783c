#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"
#include "engine/vehicle/bounds_extent.h"

namespace dv {
namespace {

std::shared_ptr<Mesh> boxMesh(Vec3 size) {
  return std::make_shared<Mesh>(MeshBuilder::box(size, Color{}));
}

TEST(BoundsExtent, IsTheLargestHalfExtentOfTheJoinedRenderBounds) {
  World world;
  auto& truck = world.createObject("truck");
  truck.transform().setPosition({100, 0, 50});
  truck.addBehaviour<MeshRenderer>(boxMesh({2, 3, 4}), nullptr);
  EXPECT_NEAR(boundsExtent(truck), 2, 1e-4f);

  // A trailer 5 m behind: the box now reaches from z -7 to 2 (half 4.5).
  auto& trailer = world.createObject("trailer", &truck);
  trailer.transform().setLocalPosition({0, 0, -5});
  trailer.addBehaviour<MeshRenderer>(boxMesh({2, 3, 4}), nullptr);
  EXPECT_NEAR(boundsExtent(truck), 4.5f, 1e-4f);

  // Turned a quarter about y, the box turns with it; the extent stays.
  truck.transform().setEulerAngles({0, 90, 0});
  EXPECT_NEAR(boundsExtent(truck), 4.5f, 1e-3f);

  // A hidden part does not count.
  trailer.setActive(false);
  EXPECT_NEAR(boundsExtent(truck), 2, 1e-3f);
}

TEST(BoundsExtent, IsZeroForAnObjectThatDrawsNothing) {
  World world;
  auto& empty = world.createObject("empty");
  world.createObject("child", &empty);
  EXPECT_EQ(boundsExtent(empty), 0);
}

TEST(LocalRenderBounds, StaysTightOnATurnedObjectAndLeavesOutTheSkippedSubtree) {
  World world;
  auto& truck = world.createObject("truck");
  truck.transform().setPosition({100, 0, 50});
  truck.transform().setEulerAngles({0, 45, 0});
  truck.addBehaviour<MeshRenderer>(boxMesh({2, 3, 4}), nullptr);
  auto& sign = world.createObject("sign", &truck);
  sign.transform().setLocalPosition({0, 4, 0});
  sign.addBehaviour<MeshRenderer>(boxMesh({1, 1, 1}), nullptr);

  Vec3 lo, hi;
  // Turned 45 degrees the world box is wider than the truck; its own box is not.
  ASSERT_TRUE(renderBounds(truck, lo, hi));
  EXPECT_GT(hi.x - lo.x, 4.0f);
  ASSERT_TRUE(localRenderBounds(truck, lo, hi));
  EXPECT_NEAR(hi.x - lo.x, 2, 1e-3f);
  EXPECT_NEAR(hi.z - lo.z, 4, 1e-3f);
  EXPECT_NEAR(hi.y, 4.5f, 1e-3f);

  ASSERT_TRUE(localRenderBounds(truck, lo, hi, &sign));
  EXPECT_NEAR(hi.y, 1.5f, 1e-3f);
  EXPECT_FALSE(localRenderBounds(sign, lo, hi, &sign));
}

}  // namespace
}  // namespace dv
