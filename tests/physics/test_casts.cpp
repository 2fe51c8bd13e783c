/*
 * Casts rays and lines through small scenes and checks which collider is reported, where, and with
 * what normal. The LineCasts fixture sets three thin walls along +z on separate layers, so a
 * cast's length, layer mask and trigger setting decide which of them it meets. Further tests cover
 * moved and disabled colliders, compound bodies and one-sided triangle meshes. Most casts run
 * without a step, so a new collider must be found as soon as it has been added.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace dv {
namespace {

// Walls across the +z axis: a trigger at 3 on layer 0, a wall at 5 on layer 1, one at 10 on
// layer 2 (made first, so that the nearest is not simply the first made).
class LineCasts : public ::testing::Test {
 protected:
  // The reference is taken from world, which is declared first and is therefore already
  // constructed here.
  LineCasts() : physics(world.service<PhysicsWorld>()) {
    far = &wall("far", 10, 2);
    near = &wall("near", 5, 1);
    trigger = &wall("trigger", 3, 0);
    trigger->get<BoxCollider>()->setTrigger(true);
  }
  // A wall is 0.2 thick, so its faces lie 0.1 either side of z: the one at 3 is met at 2.9 from
  // the origin.
  SceneObject& wall(const char* name, float z, int layer) {
    auto& o = world.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition({0, 0, z});
    o.addBehaviour<BoxCollider>(Vec3{4, 4, 0.2f});
    return o;
  }

  World world;
  PhysicsWorld& physics;
  SceneObject* far;
  SceneObject* near;
  SceneObject* trigger;
  RaycastHit hit;
};

TEST_F(LineCasts, FindTheNearestHitAndReportTriggersAsTriggers) {
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.object, trigger);
  EXPECT_TRUE(hit.isTrigger);
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f) << "the normal faces the cast";
  EXPECT_EQ(hit.collider, trigger->get<BoxCollider>());
  EXPECT_EQ(hit.body, nullptr);

  // With triggers ignored the cast passes through the volume at 3 and goes on to the wall at 5.
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit, TriggerHits::Ignore));
  EXPECT_EQ(hit.object, near);
  EXPECT_FALSE(hit.isTrigger);
}

TEST_F(LineCasts, RespectTheirLayerMask) {
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(2), hit));
  EXPECT_EQ(hit.object, far);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(7), hit));
  // The inverted mask keeps all layers but the trigger's, so the wall at 5 comes first although
  // triggers are not ignored.
  ASSERT_TRUE(physics.linecast({0, 0, 0}, {0, 0, 20}, ~layerBit(0), hit));
  EXPECT_EQ(hit.object, near);
}

TEST_F(LineCasts, StopAtTheirLength) {
  // The ray ends at 2.5, short of the first face at 2.9.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 2.5f, kAllLayers, hit));
  // This line lies in the gap between the back of the near wall at 5.1 and the front of the far
  // one at 9.9.
  EXPECT_FALSE(physics.linecast({0, 0, 6}, {0, 0, 9}, kAllLayers, hit));
  // Running towards -z, the line meets the far wall's back face at 10.1, so the normal points to
  // +z.
  ASSERT_TRUE(physics.linecast({0, 0, 20}, {0, 0, 6}, kAllLayers, hit));
  EXPECT_EQ(hit.object, far) << "from behind, the far wall is the nearest";
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);
}

TEST_F(LineCasts, SeeMovedCollidersAfterAStepAndSwitchedOffOnesAtOnce) {
  world.step(0.02f);
  // The cast below still finds the wall's old face at 4.9. Only after the next step does the move
  // to 8 count, with the face at 7.9. Disabling the collider needs no step.
  near->transform().setPosition({0, 0, 8});
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(1), hit));
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f) << "until the next step, where it was";
  world.step(0.02f);
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(1), hit));
  EXPECT_NEAR(hit.distance, 7.9f, 1e-3f);
  near->get<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, layerBit(1), hit));
}

TEST_F(LineCasts, NameTheBodyAndThePartTheyHit) {
  auto& cart = world.createObject("cart");
  cart.transform().setPosition({0, 0, 1.5f});
  auto& body = cart.addBehaviour<RigidBody>();
  body.setKinematic(true);
  // This box sits 3 m up, clear of the ray. As it is added before the bumper, naming the body's
  // first collider instead of the one hit would fail the check.
  cart.addBehaviour<BoxCollider>(Vec3{1, 1, 0.2f}, Vec3{0, 3, 0});
  auto& bumper = cart.addBehaviour<BoxCollider>(Vec3{1, 1, 0.2f});
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.body, &body);
  EXPECT_EQ(hit.collider, &bumper);
  EXPECT_EQ(hit.object, &cart);
  // Leaving out the cart's body and the triggers removes the two nearest objects, so the near wall
  // is what remains.
  CastFilter skipCart{kAllLayers, TriggerHits::Ignore, &body};
  ASSERT_TRUE(physics.linecast({0, 0, 0}, {0, 0, 100}, skipCart, hit));
  EXPECT_EQ(hit.object, near);
}

TEST(MeshCasts, HitATriangleMeshFromItsFrontOnly) {
  World world;
  // One square of ground at y = 0, its corners turning clockwise seen from above.
  std::vector<Vec3> corners{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  // Both triangles share the diagonal from corner 0 to corner 2, and are wound the same way so
  // that their fronts face up.
  world.createObject("terrain").addBehaviour<MeshCollider>(corners,
                                                           std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
  auto& physics = world.service<PhysicsWorld>();
  RaycastHit hit;
  // x = z = 1 lies exactly on the shared diagonal, so the cast must not slip between the two
  // triangles.
  ASSERT_TRUE(physics.linecast({1, 3, 1}, {1, -3, 1}, kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_FALSE(physics.linecast({1, -0.05f, 1}, {1, 3, 1}, kAllLayers, hit))
      << "from a vehicle's origin a little under the ground, up through it";
}

}  // namespace
}  // namespace dv
