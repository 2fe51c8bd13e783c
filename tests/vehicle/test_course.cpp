/*
 * Builds ground for the vehicle tests: a mesh course with one smooth hill and a route over it, or
 * a plain flat box. The mesh and the route take their heights from courseHeight, so they agree.
 */
#include "tests/vehicle/test_course.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"

namespace dv::testing {

namespace {
constexpr float kHillHeight = 6;
constexpr float kHillRadius = 36;  // slope at most H pi / (2 R): tan 14.7 degrees
const Vec3 kHillCentre{0, 0, 40};
}  // namespace

float courseHeight(float x, float z) {
  float r = std::sqrt((x - kHillCentre.x) * (x - kHillCentre.x) +
                      (z - kHillCentre.z) * (z - kHillCentre.z));
  // Past this radius the cosine would rise again and form rings of hills. At the edge it gives 0
  // with no slope, so the hill joins the flat without a step; halfway, at r 18, it gives 3.
  if (r >= kHillRadius) return 0;
  return kHillHeight * 0.5f * (1 + std::cos(3.14159265f * r / kHillRadius));
}

TestCourse buildTestCourse(World& world) {
  const float x0 = -60, z0 = -40, cell = 2;
  const int cells = 110;
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell;
      positions.push_back({x, courseHeight(x, z), z});
    }
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Both triangles are wound so that their normals point up.
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  world.createObject("Course").addBehaviour<MeshCollider>(std::move(positions), std::move(indices));

  TestCourse course;
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{0, 0, 85}, Vec3{60, 0, 85}, Vec3{60, 0, 135}})
    course.route.push_back({p.x, courseHeight(p.x, p.z), p.z});
  course.start = {0, 0.05f, -8};
  return course;
}

void buildFlatGround(World& world, float size) {
  auto& ground = world.createObject("Ground");
  // The box is 2 thick and centred at y -1, which puts its top at y 0.
  ground.addBehaviour<BoxCollider>(Vec3{size, 2, size}, Vec3{0, -1, 0});
}

}  // namespace dv::testing
