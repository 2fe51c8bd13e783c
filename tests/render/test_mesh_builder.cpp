/*
 * Checks generated meshes by their geometry alone, with no display: enclosed volume, surface area,
 * normals, winding and bounds, each compared with a value worked out from the shape's dimensions.
 * Meshes are walked as index triples, and a triangle faces the way cross(b - a, c - a) points, so
 * the same product serves for winding, area and face normals. The last test places meshes in a
 * World and checks the box that renderBounds puts around them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_bounds.h"

namespace dv {
namespace {

const Color kRed = Color::hex(0xB5483A);

// Volume enclosed by the triangles, positive when they turn clockwise seen from outside
// (cross(b - a, c - a) pointing out).
float signedVolume(const Mesh& m) {
  float v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    // Each triangle forms a tetrahedron with the origin, and the signed parts outside the shape
    // cancel out. That gives a true volume only for a closed mesh; for an open one the sum is
    // merely a number to compare.
    v += dot(a, cross(b, c)) / 6.0f;
  }
  return v;
}

// Regular polygon of n sides inscribed in a circle of radius r.
float polygonArea(int n, float r) {
  // Rounded shapes are really polygons: for n = 8 and r = 1 this is 2.83, not 3.14, a gap far
  // above the 1% the shape tests allow.
  return 0.5f * n * r * r * std::sin(2 * kPi / n);
}

// A round shape of n sides through (radius, y) rings: a stack of n-gon frusta.
float latheVolume(int n, const std::vector<Vec2>& rings) {
  float v = 0;
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    float a0 = polygonArea(n, rings[k].x), a1 = polygonArea(n, rings[k + 1].x);
    // The volume of a frustum between two similar polygons, which becomes a cone when one ring has
    // radius 0. Rings must be listed from the bottom up, or their part is subtracted.
    v += (rings[k + 1].y - rings[k].y) / 3 * (a0 + a1 + std::sqrt(a0 * a1));
  }
  return v;
}

// Rings at even angles around a circle of radius r from `from` to `to` radians (0: bottom),
// centred at height y.
std::vector<Vec2> arc(float r, float y, float from, float to, int steps) {
  std::vector<Vec2> out;
  // Both ends are included, so there is one ring more than there are steps.
  for (int k = 0; k <= steps; ++k) {
    float a = from + (to - from) * k / steps;
    out.push_back({r * std::sin(a), y - r * std::cos(a)});
  }
  return out;
}

// The body argument is half the straight part. The lower arc ends at (r, -body) and the upper
// begins at (r, body), and the span between them is the cylinder. With r = 0.5 and body = 1 the
// whole is 3 high.
std::vector<Vec2> capsuleRings(float r, float body) {
  auto bottom = arc(r, -body, 0, kPi / 2, 3);
  auto top = arc(r, body, kPi / 2, kPi, 3);
  bottom.insert(bottom.end(), top.begin(), top.end());
  return bottom;
}

struct Shape {
  const char* name;
  Mesh mesh;
  float volume;  // expected, within 1%
  Vec3 size;     // expected bounds
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class ClosedShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ClosedShapes, FaceOutwardsWithFlatNormalsAndTheRightSize) {
  const Mesh& m = GetParam().mesh;
  // The arrays run side by side, one entry per vertex; the checks below index normals with
  // position indices.
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.colors.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  // This checks winding too: a mesh turned inside out gives the same volume with a minus sign.
  EXPECT_NEAR(signedVolume(m), GetParam().volume, 0.01f * GetParam().volume);
  // Flat shading: every corner's normal is its own face's normal.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    Vec3 face = cross(b - a, c - a).normalized();
    // 0.999 allows an angle of about 2.6 degrees, so normals smoothed across neighbouring faces
    // would fail.
    for (int k = 0; k < 3; ++k) EXPECT_GT(dot(face, m.normals[m.indices[i + k]]), 0.999f);
  }
  for (const Color& c : m.colors) EXPECT_EQ(c, kRed);
  Vec3 size = m.bounds().size();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], GetParam().size[k], 1e-4f) << k;
  EXPECT_NEAR(distance(m.bounds().center(), {}), 0, 1e-4f);
}

// The cone's volume is its base area times 3 / 3, so only the area is left. Side counts are
// multiples of four, so corners can lie on both the x and z axes and the bounds reach the full
// diameter.
INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, ClosedShapes,
    ::testing::Values(
        Shape{"Box", MeshBuilder::box({2, 3, 4}, kRed), 24, {2, 3, 4}},
        Shape{"Cylinder", MeshBuilder::cylinder(1, 2, 8, kRed), polygonArea(8, 1) * 2, {2, 2, 2}},
        Shape{"Cone", MeshBuilder::cone(1, 3, 12, kRed), polygonArea(12, 1), {2, 3, 2}},
        Shape{"Sphere",
              MeshBuilder::sphere(1, 16, 8, kRed),
              latheVolume(16, arc(1, 0, 0, kPi, 8)),
              {2, 2, 2}},
        // Quarter circles of three rings each around a 2 m body.
        Shape{"Capsule",
              MeshBuilder::capsule(0.5f, 3, 12, kRed),
              latheVolume(12, capsuleRings(0.5f, 1)),
              {1, 3, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, PlaneFacesUp) {
  Mesh m = MeshBuilder::plane({4, 6}, kRed);
  EXPECT_EQ(m.triangleCount(), 2);
  for (Vec3 n : m.normals) EXPECT_EQ(n, Vec3::up());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    EXPECT_GT(cross(b - a, c - a).y, 0);
  }
  EXPECT_EQ(m.bounds().size(), Vec3(4, 0, 6));
}

TEST(MeshBuilder, TerrainFollowsItsHeightWithSmoothNormals) {
  // A slope rising 1 m per 2 m along x.
  auto height = [](float x, float z) { return 0.5f * x; };
  int colored = 0;
  // The colour callback must run once per vertex, not per triangle corner: 5 x 4 cells have 6 x 5
  // = 30 vertices.
  Mesh m = MeshBuilder::terrain({10, 8}, 5, 4, height, [&](Vec3 p, Vec3 n) {
    ++colored;
    return p.y > 0 ? Color::hex(0x7DB65A) : Color::hex(0x5E9A45);
  });
  EXPECT_EQ(m.vertexCount(), 6 * 5);
  EXPECT_EQ(colored, 30);
  EXPECT_EQ(m.triangleCount(), 5 * 4 * 2);
  // The normal of y = 0.5x, the same everywhere, so vertices on the border must match it as well
  // as inner ones.
  Vec3 slope = Vec3{-0.5f, 1, 0}.normalized();
  for (int i = 0; i < m.vertexCount(); ++i) {
    EXPECT_NEAR(m.positions[i].y, height(m.positions[i].x, m.positions[i].z), 1e-5f);
    EXPECT_NEAR(dot(m.normals[i], slope), 1, 1e-4f);
  }
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    EXPECT_GT(cross(b - a, c - a).y, 0);
  }
  EXPECT_NEAR(m.bounds().min.x, -5, 1e-5f);
  EXPECT_NEAR(m.bounds().max.z, 4, 1e-5f);
}

TEST(MeshBuilder, AppendPlacesPartsAndKeepsThemOutwardUnderAMirror) {
  Mesh model;
  // A unit box scaled to 2 x 1 x 2, volume 4. The uneven scale is there to test that normals come
  // out at unit length.
  MeshBuilder::append(model, MeshBuilder::box({1, 1, 1}, kRed),
                      Mat4::trs({0, 0.5f, 0}, Quat::euler(0, 45, 0), {2, 1, 2}));
  MeshBuilder::append(model, MeshBuilder::cone(1, 1, 6, kRed),
                      Mat4::trs({0, 1.5f, 0}, {}, {-1, 1, 1}));  // mirrored
  EXPECT_EQ(model.vertexCount(), 24 + 6 * 3 + 6 * 3);
  // A mirror reverses the winding, so append has to turn the triangles back. If it did not, the
  // cone's 0.87 would be subtracted from 4 and not added.
  EXPECT_NEAR(signedVolume(model), 4 + polygonArea(6, 1) / 3, 1e-3f);
  // Rotated 45 degrees, the 2 x 2 footprint spans 2 * sqrt(2) along x.
  EXPECT_NEAR(model.bounds().max.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(model.bounds().max.y, 2, 1e-5f);
  for (Vec3 n : model.normals) EXPECT_NEAR(n.length(), 1, 1e-5f);
}

TEST(MeshBuilder, FlatShadedSplitsSharedCorners) {
  // The height x * z is 1 at two opposite corners and -1 at the other two, so the cell bends along
  // its diagonal and its two triangles have different normals.
  Mesh smooth = MeshBuilder::terrain(
      {2, 2}, 1, 1, [](float x, float z) { return x * z; }, kRed);
  Mesh flat = MeshBuilder::flatShaded(smooth);
  EXPECT_EQ(flat.vertexCount(), 6);
  EXPECT_NEAR(signedVolume(flat), signedVolume(smooth), 1e-6f);
  // Vertices 0 to 2 belong to the first triangle and 3 to 5 to the second.
  EXPECT_NE(flat.normals[0], flat.normals[3]);
}

float surfaceArea(const Mesh& m) {
  float area = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
         c = m.positions[m.indices[i + 2]];
    // Half the length of the cross product, whichever way the triangle turns, so facing has to be
    // checked separately.
    area += cross(b - a, c - a).length() * 0.5f;
  }
  return area;
}

struct LongShape {
  const char* name;
  Mesh mesh;
};

TEST(MeshBuilder, SplitLongEdgesKeepsTheSurfaceWholeAndFacingOut) {
  const float longest = 24;
  // Diagonals count as edges too: the floor's top is 60 x 30 with a diagonal of about 67, well
  // over 24. The small box's longest is about 2.8, so it must stay as it is.
  const LongShape shapes[] = {
      {"a floor", MeshBuilder::box({60, 0.12f, 30}, Color::hex(0x8A8F94))},
      {"a long road", MeshBuilder::plane({6, 400}, Color::hex(0x4A4A4A))},
      {"a sliver", MeshBuilder::box({100, 1, 0.2f}, Color::hex(0xC04030))},
      {"a small box", MeshBuilder::box({2, 2, 2}, Color::hex(0xC04030))},
  };
  for (const LongShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    Mesh split = MeshBuilder::splitLongEdges(shape.mesh, longest);
    EXPECT_NEAR(surfaceArea(split), surfaceArea(shape.mesh), 1e-3f * surfaceArea(shape.mesh));
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t i = 0; i + 2 < split.indices.size(); i += 3) {
      uint32_t k[3] = {split.indices[i], split.indices[i + 1], split.indices[i + 2]};
      Vec3 a = split.positions[k[0]], b = split.positions[k[1]], c = split.positions[k[2]];
      for (int e = 0; e < 3; ++e) {
        EXPECT_LE(distance(split.positions[k[e]], split.positions[k[(e + 1) % 3]]), longest);
        // Edges are kept with their direction, since two neighbours that turn the same way walk a
        // shared edge in opposite directions.
        ++edges[{k[e], k[(e + 1) % 3]}];
      }
      // Each part turns as the corners' normals say: facing out, as the whole did.
      Vec3 n = split.normals[k[0]] + split.normals[k[1]] + split.normals[k[2]];
      EXPECT_GT(dot(cross(b - a, c - a), n), 0);
    }
    if (shape.mesh.vertexCount() == 24 && shape.mesh.triangleCount() == 12) {
      // A box's faces meet at its edges only through shared corners, so the parts of one
      // face are checked: each inner edge is walked once each way, so no crack opens.
      int inner = 0;
      for (auto& [edge, count] : edges) {
        // An edge with no way back lies on the rim of its face. Were only one of two neighbours
        // split, the long edge and its halves would not pair up.
        auto back = edges.find({edge.second, edge.first});
        if (back != edges.end()) {
          EXPECT_EQ(count, 1);
          EXPECT_EQ(back->second, 1);
          ++inner;
        }
      }
      if (split.triangleCount() > shape.mesh.triangleCount()) {
        EXPECT_GT(inner, 0);
      }
    }
  }
  // The colours along a split edge are blended; a mesh that needs no split is unchanged.
  Mesh small = MeshBuilder::box({2, 2, 2}, Color::hex(0xC04030));
  Mesh same = MeshBuilder::splitLongEdges(small, longest);
  EXPECT_EQ(same.indices, small.indices);
  EXPECT_EQ(same.positions.size(), small.positions.size());
}

TEST(MeshBuilder, SplitLongEdgesStopsOnPointsAtInfinityAndOnNoLength) {
  Mesh m;
  // Halving an infinite edge leaves it infinite, so a splitter that ran until all edges were short
  // would never end. The mesh also has only positions, with no normals, colours or uvs to blend.
  m.positions = {{0, 0, 0}, {INFINITY, 0, 0}, {0, 0, 100}};
  m.indices = {0, 1, 2};
  Mesh split = MeshBuilder::splitLongEdges(m, 24);
  EXPECT_GE(split.triangleCount(), 1);
  // No edge can be brought down to such a length, so the mesh must come back unsplit.
  for (float longest : {0.0f, -1.0f, NAN}) {
    Mesh plane = MeshBuilder::plane({100, 100}, Color{});
    EXPECT_EQ(MeshBuilder::splitLongEdges(plane, longest).triangleCount(), plane.triangleCount());
  }
}

TEST(RenderBounds, JoinsTheShownRenderersBelowAnObject) {
  World world;
  auto cube = std::make_shared<Mesh>(MeshBuilder::box({1, 1, 1}, kRed));
  SceneObject& truck = world.createObject("Truck");
  truck.transform().setPosition({10, 0, 0});
  SceneObject& cab = world.createObject("Cab", &truck);
  cab.transform().setLocalPosition({0, 1, 2});
  cab.addBehaviour<MeshRenderer>(cube, Material::make());
  SceneObject& bed = world.createObject("Bed", &truck);
  bed.transform().setLocalPosition({0, 0.5f, -1});
  bed.transform().setLocalScale({2, 1, 3});
  bed.addBehaviour<MeshRenderer>(cube, Material::make());
  SceneObject& flag = world.createObject("Flag", &truck);
  flag.transform().setLocalPosition({0, 9, 0});
  flag.addBehaviour<MeshRenderer>(cube, Material::make());
  // Hidden at y = 9, it would lift the top of the box to 9.5 if it were counted.
  flag.setActive(false);

  Vec3 min, max;
  ASSERT_TRUE(renderBounds(truck, min, max));
  // The bed spans x 9 to 11, y 0 to 1 and z -2.5 to 0.5; the cab spans y 0.5 to 1.5 and z 1.5 to
  // 2.5. Both include the truck's offset of 10, and the truck itself has no renderer.
  EXPECT_NEAR(distance(min, {9, 0, -2.5f}), 0, 1e-5f);
  EXPECT_NEAR(distance(max, {11, 1.5f, 2.5f}), 0, 1e-5f);
  SceneObject& empty = world.createObject("Empty");
  // With nothing to draw there is no box, which the return value tells.
  EXPECT_FALSE(renderBounds(empty, min, max));
}

}  // namespace
}  // namespace dv
