#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/farm_ground.h"
#include "scenes/farm_terrain.h"

namespace dv::farm {
namespace {

struct Triangle {
  Vec3 a, b, c;
};

// The ground's triangles, in world space.
std::vector<Triangle> groundTriangles() {
  World world;
  SceneObject* root = nullptr;
  world.build([&] {
    root = &world.createObject("Land");
    buildGround(world, *root);
  });
  std::vector<MeshRenderer*> tiles;
  root->collectInChildren(tiles);
  std::vector<Triangle> out;
  for (MeshRenderer* tile : tiles) {
    Mat4 m = tile->transform().worldMatrix();
    const Mesh& mesh = *tile->mesh;
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3)
      out.push_back({m.transformPoint(mesh.positions[mesh.indices[k]]),
                     m.transformPoint(mesh.positions[mesh.indices[k + 1]]),
                     m.transformPoint(mesh.positions[mesh.indices[k + 2]])});
  }
  return out;
}

// What a wheel or a post meets is what is drawn, and the tiles meet without gaps: every corner
// of every triangle lies on the surface as seen from each side of it, and so does the middle
// of every triangle.
TEST(FarmGround, TheDrawnTrianglesAreTheSurfaceEverywhereAndMeetWithoutGaps) {
  const float nudge = 0.002f;
  int worst = 0;
  float worstError = 0;
  std::vector<Triangle> triangles = groundTriangles();
  ASSERT_FALSE(triangles.empty());
  for (const Triangle& t : triangles) {
    Vec3 middle = (t.a + t.b + t.c) / 3.0f;
    std::vector<float> errors{std::fabs(surfaceHeight(middle.x, middle.z) - middle.y)};
    for (Vec3 p : {t.a, t.b, t.c})
      for (Vec2 side : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}})
        errors.push_back(
            std::fabs(surfaceHeight(p.x + side.x * nudge, p.z + side.y * nudge) - p.y));
    for (float e : errors)
      if (e > worstError) worstError = e, worst = static_cast<int>(&t - triangles.data());
  }
  // The steepest hills change by well under a centimetre over the nudge.
  EXPECT_LT(worstError, 0.005f) << "near " << triangles[worst].a.x << ", " << triangles[worst].a.z;
}

TEST(FarmGround, TheTilesCoverTheWholeMapOnce) {
  double area = 0;
  for (const Triangle& t : groundTriangles()) {
    Vec3 u = t.b - t.a, v = t.c - t.a;
    // Seen from above, every triangle turns the same way: none folds back over another.
    double turn = static_cast<double>(u.z) * v.x - static_cast<double>(u.x) * v.z;
    EXPECT_GT(turn, 0);
    area += 0.5 * std::fabs(turn);
  }
  EXPECT_NEAR(area, 1000.0 * 1000.0, 1.0);
}

}  // namespace
}  // namespace dv::farm
