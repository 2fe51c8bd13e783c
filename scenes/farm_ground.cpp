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
constexpr int kTileCells = kCells / kTiles;
constexpr float kOriginX = kFarmCentre.x - kSize * 0.5f;
constexpr float kOriginZ = kFarmCentre.z - kSize * 0.5f;
// The inner tiles hold the farm and the play; the ring of tiles round them, seen from afar
// and through the fog, has cells twice as wide. The grid lines of the inner block's edges:
constexpr int kInnerFirst = kTileCells, kInnerLast = kCells - kTileCells;

int stepOfTile(int ti, int tj) {
  bool outer = ti == 0 || tj == 0 || ti == kTiles - 1 || tj == kTiles - 1;
  return outer ? 2 : 1;
}

bool insideInnerBlock(int i, int j) {
  return i > kInnerFirst && i < kInnerLast && j > kInnerFirst && j < kInnerLast;
}

// On the inner block's edge, a fine sample that the wide cells beside it do not have lies on
// their edge, so that no gap opens between the two.
float sample(int i, int j) {
  constexpr int lo = kInnerFirst, hi = kInnerLast;
  auto along = [](int k) { return k > lo && k < hi && k % 2 != 0; };
  auto height = [](int a, int b) {
    return terrainHeight(kOriginX + a * kGroundCell, kOriginZ + b * kGroundCell);
  };
  if ((i == lo || i == hi) && along(j)) return 0.5f * (height(i, j - 1) + height(i, j + 1));
  if ((j == lo || j == hi) && along(i)) return 0.5f * (height(i - 1, j) + height(i + 1, j));
  return height(i, j);
}

Color groundColour(float x, float z, Vec3 normal) {
  float v = 0.5f + 0.5f * std::sin(x * 0.05f) * std::cos(z * 0.043f);
  float w = 0.5f + 0.5f * std::sin(x * 0.013f + 1.3f) * std::sin(z * 0.011f);
  Color c = lerp(grass, darkField, 0.1f + 0.3f * v + 0.15f * w);
  float px = x - kPondCentre.x, pz = z - kPondCentre.z;
  float fromPond = std::sqrt(px * px + pz * pz);
  if (fromPond < kPondRadius * 1.35f)
    c = lerp(c, lerp(dirt, darkField, 0.3f), 1 - (fromPond - kPondRadius) / (kPondRadius * 0.35f));
  if (normal.y < 0.97f) c = lerp(c, darkField, 0.4f);
  return c;
}

Mesh tile(int ti, int tj) {
  Mesh m;
  const int step = stepOfTile(ti, tj);
  const int cells = kTileCells / step, n = cells + 1;
  for (int b = 0; b < n; ++b)
    for (int a = 0; a < n; ++a) {
      int i = ti * kTileCells + a * step, j = tj * kTileCells + b * step;
      float x = kOriginX + i * kGroundCell, z = kOriginZ + j * kGroundCell;
      float h = sample(i, j);
      // Central differences over the neighbouring samples, as wide as the widest cells that
      // meet there: the same on both sides of a seam.
      int d = insideInnerBlock(i, j) ? 1 : 2;
      Vec3 normal = Vec3{sample(i - d, j) - sample(i + d, j), 2 * d * kGroundCell,
                         sample(i, j - d) - sample(i, j + d)}
                        .normalized();
      m.positions.push_back({x - kFarmCentre.x, h, z - kFarmCentre.z});
      m.normals.push_back(normal);
      m.colors.push_back(groundColour(x, z, normal));
      m.uvs.push_back({0, 0});
    }
  for (int b = 0; b < cells; ++b)
    for (int a = 0; a < cells; ++a) {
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
  int ti = std::clamp(static_cast<int>(std::floor(gx / kTileCells)), 0, kTiles - 1);
  int tj = std::clamp(static_cast<int>(std::floor(gz / kTileCells)), 0, kTiles - 1);
  const int step = stepOfTile(ti, tj);
  // In the tile's own cells: the cell's corner samples and where the point lies in it.
  float cx = gx / step, cz = gz / step;
  int last = kCells / step - 1;
  int ci = std::clamp(static_cast<int>(std::floor(cx)), 0, last);
  int cj = std::clamp(static_cast<int>(std::floor(cz)), 0, last);
  float fx = cx - ci, fz = cz - cj;
  int i = ci * step, j = cj * step;
  float a = sample(i, j), d = sample(i + step, j + step);
  if (fx > fz) {
    float b = sample(i + step, j);
    return a + (b - a) * fx + (d - b) * fz;
  }
  float c = sample(i, j + step);
  return a + (c - a) * fz + (d - c) * fx;
}

void buildGround(World& w, SceneObject& root) {
  for (int tj = 0; tj < kTiles; ++tj)
    for (int ti = 0; ti < kTiles; ++ti) {
      Mesh ground = tile(ti, tj);
      SceneObject& o = w.createObject("Terrain", &root);
      o.transform().setLocalPosition({kFarmCentre.x, 0, kFarmCentre.z});
      o.addBehaviour<MeshCollider>(ground.positions, ground.indices);
      o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(ground)),
                                   kit::material({1, 1, 1}), false);
    }
}

}  // namespace dv::farm
