#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace dv {

class World;

namespace testing {

// A drive of about 200 m: a straight over a round hill as steep as the farm's slopes (15
// degrees at its steepest), a right bend, a straight, a left bend and a last straight to the
// goal. The ground is a triangle-mesh collider.
struct TestCourse {
  std::vector<Vec3> route;  // on the ground, start to goal
  Vec3 start;
  float startYaw = 0;
};

float courseHeight(float x, float z);
TestCourse buildTestCourse(World& world);
// A flat square of ground (a box collider with its top at y = 0).
void buildFlatGround(World& world, float size = 400);

}  // namespace testing
}  // namespace dv
