/*
 * Samples the terrain function on a regular grid, turns it into square tiles that are both drawn
 * and collided with, and answers height queries on the same triangles. Queries sample the function
 * directly, so they work before the ground is built. The grid step, origin and diagonal split are
 * shared by meshing and queries; changing them in one place only would leave objects floating or
 * sunk.
 */
#include "scenes/farm_ground.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/farm_terrain.h"
#include "scenes/scene_kit.h"

namespace dv::farm {

namespace {

using namespace kit::palette;

constexpr float kSize = 1000;
constexpr int kCells = static_cast<int>(kSize / kGroundCell);
constexpr int kTiles = 4;
// Integer division: kTiles has to divide kCells evenly, or a strip at the far edges would get no
// tile.
constexpr int kTileCells = kCells / kTiles;
constexpr float kOriginX = kFarmCentre.x - kSize * 0.5f;
constexpr float kOriginZ = kFarmCentre.z - kSize * 0.5f;

float sample(int i, int j) {
  return terrainHeight(kOriginX + i * kGroundCell, kOriginZ + j * kGroundCell);
}

Color groundColour(float x, float z, Vec3 normal) {
  float v = 0.5f + 0.5f * std::sin(x * 0.05f) * std::cos(z * 0.043f);
  float w = 0.5f + 0.5f * std::sin(x * 0.013f + 1.3f) * std::sin(z * 0.011f);
  Color c = lerp(grass, darkField, 0.1f + 0.3f * v + 0.15f * w);
  float px = x - kPondCentre.x, pz = z - kPondCentre.z;
  float fromPond = std::sqrt(px * px + pz * pz);
  // The bank's colour fades outward from full at the pond's radius to none at 1.35 radii; at 1.175
  // radii it is half.
  if (fromPond < kPondRadius * 1.35f)
    c = lerp(c, lerp(dirt, darkField, 0.3f), 1 - (fromPond - kPondRadius) / (kPondRadius * 0.35f));
  // A normal below 0.97 means a slope steeper than about 14 degrees.
  if (normal.y < 0.97f) c = lerp(c, darkField, 0.4f);
  return c;
}

Mesh tile(int ti, int tj) {
  Mesh m;
  // One more vertex than cells per side, so neighbouring tiles repeat their border vertices and
  // meet without a gap.
  const int n = kTileCells + 1;
  for (int b = 0; b < n; ++b)
    for (int a = 0; a < n; ++a) {
      int i = ti * kTileCells + a, j = tj * kTileCells + b;
      float x = kOriginX + i * kGroundCell, z = kOriginZ + j * kGroundCell;
      float h = sample(i, j);
      // Central differences over the neighbouring samples: the same on both sides of a seam.
      Vec3 normal = Vec3{sample(i - 1, j) - sample(i + 1, j), 2 * kGroundCell,
                         sample(i, j - 1) - sample(i, j + 1)}
                        .normalized();
      // Stored relative to the farm's centre, which buildGround adds back as the object's
      // position.
      m.positions.push_back({x - kFarmCentre.x, h, z - kFarmCentre.z});
      m.normals.push_back(normal);
      m.colors.push_back(groundColour(x, z, normal));
      m.uvs.push_back({0, 0});
    }
  for (int b = 0; b < kTileCells; ++b)
    for (int a = 0; a < kTileCells; ++a) {
      auto v = static_cast<uint32_t>(b * n + a);
      uint32_t right = v + 1, up = v + n, diagonal = v + n + 1;
      // Split along the diagonal from the low corner, as surfaceHeight assumes.
      m.indices.insert(m.indices.end(), {v, diagonal, right, v, up, diagonal});
    }
  m.changed();
  return m;
}

}  // namespace

float surfaceHeight(float x, float z) {
  float gx = (x - kOriginX) / kGroundCell, gz = (z - kOriginZ) / kGroundCell;
  // Beyond the grid the cell is clamped but fx and fz are not, so the edge cell's plane is carried
  // on outward.
  int i = std::clamp(static_cast<int>(std::floor(gx)), 0, kCells - 1);
  int j = std::clamp(static_cast<int>(std::floor(gz)), 0, kCells - 1);
  float fx = gx - i, fz = gz - j;
  float a = sample(i, j), d = sample(i + 1, j + 1);
  // Picks the triangle on the low-z side of the diagonal. With a = 0, b = 1, d = 3, fx = 0.75 and
  // fz = 0.5 the height is 0.75 + 2 * 0.5 = 1.75. On the diagonal both formulas agree.
  if (fx > fz) {
    float b = sample(i + 1, j);
    return a + (b - a) * fx + (d - b) * fz;
  }
  float c = sample(i, j + 1);
  return a + (c - a) * fz + (d - c) * fx;
}

void buildGround(World& w, SceneObject& root) {
  for (int tj = 0; tj < kTiles; ++tj)
    for (int ti = 0; ti < kTiles; ++ti) {
      Mesh ground = tile(ti, tj);
      SceneObject& o = w.createObject("Terrain", &root);
      o.transform().setLocalPosition({kFarmCentre.x, 0, kFarmCentre.z});
      // The collider has to be given the arrays before the next statement moves the mesh away.
      o.addBehaviour<MeshCollider>(ground.positions, ground.indices);
      o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(ground)),
                                   kit::material({1, 1, 1}), false);
    }
}

}  // namespace dv::farm
