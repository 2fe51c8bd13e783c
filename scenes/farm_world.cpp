#include "scenes/farm_world.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "scenes/farm_terrain.h"
#include "scenes/scene_kit.h"

namespace dv::farm {

namespace {

using namespace kit::palette;

constexpr float kTerrainSize = 1000;
constexpr int kTerrainCells = 125;  // 8 m cells

// A deterministic stream of numbers in 0..1, so the scenery is the same every run.
struct Scatter {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  }
};

Vec3 ground(float x, float z, float lift = 0) {
  return {x, terrainHeight(x, z) + lift, z};
}

Color mixColor(Color a, Color b, float t) {
  return lerp(a, b, t);
}

// A flat band along a polyline, following the ground, `lift` above it.
Mesh strip(const std::vector<Vec2>& points, float width, Color color, float lift) {
  Mesh m;
  const float step = 4;
  std::vector<Vec2> dense;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    int n = std::max(1, static_cast<int>((b - a).length() / step));
    for (int k = 0; k < n; ++k) dense.push_back(a + (b - a) * (static_cast<float>(k) / n));
  }
  dense.push_back(points.back());
  for (size_t i = 0; i < dense.size(); ++i) {
    Vec2 dir = i + 1 < dense.size() ? dense[i + 1] - dense[i] : dense[i] - dense[i - 1];
    float len = dir.length();
    if (len < 1e-4f) continue;
    Vec2 side{dir.y / len * width * 0.5f, -dir.x / len * width * 0.5f};
    for (Vec2 p : {dense[i] - side, dense[i] + side}) {
      m.positions.push_back(ground(p.x, p.y, lift));
      m.normals.push_back(Vec3::up());
      m.colors.push_back(color);
      m.uvs.push_back({0, 0});
    }
  }
  for (uint32_t v = 0; v + 3 < m.positions.size(); v += 2) {
    // Front faces turn clockwise seen from above.
    m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v + 1, v + 2, v + 3});
  }
  m.changed();
  return m;
}

void addStrip(World& w, SceneObject& root, const char* name, std::vector<Vec2> points, float width,
              Color color, float lift) {
  kit::meshObject(w, &root, name, strip(points, width, color, lift), {}, 0, false);
}

// A pitched roof over a box of `size` standing at `base` (x along the ridge).
Mesh gableRoof(Vec3 size, float rise, Color color) {
  Mesh roof;
  float hw = size.x * 0.5f + 0.4f, hd = size.z * 0.5f + 0.4f;
  float slope = std::sqrt(hd * hd + rise * rise);
  float tilt = std::atan2(rise, hd) * kRad2Deg;
  for (int side : {-1, 1}) {
    Mesh panel = MeshBuilder::box({hw * 2, 0.25f, slope}, color);
    Mat4 m =
        Mat4::trs({0, rise * 0.5f, side * hd * 0.5f}, Quat::euler(side * tilt, 0, 0), {1, 1, 1});
    MeshBuilder::append(roof, panel, m);
  }
  // Gable ends: wedges as thin boxes stepped towards the ridge.
  for (int end : {-1, 1})
    for (int k = 0; k < 4; ++k) {
      float h = rise * (k + 0.5f) / 4, depth = hd * 2 * (1 - (k + 0.5f) / 4);
      Mesh step = MeshBuilder::box({0.3f, rise / 4, depth}, color);
      MeshBuilder::append(roof, step, Mat4::translation({end * (hw - 0.55f), h, 0}));
    }
  return roof;
}

// A building: walls as solid boxes with an open doorway on one side, a roof on top.
struct Building {
  const char* name;
  Vec3 centre;  // of its footprint, on the ground
  Vec3 size;    // width (x), wall height, depth (z)
  Color walls;
  Color roof;
  int doorSide;  // 0 none, 1 +x, 2 -x, 3 +z, 4 -z
  float doorWidth;
  float doorOffset;  // along the wall, from its middle
};

void addBuilding(World& w, SceneObject& root, const Building& b) {
  SceneObject& o = w.createObject(b.name, &root);
  o.transform().setLocalPosition(b.centre);
  const float t = 0.4f;  // wall thickness
  float hx = b.size.x * 0.5f, hz = b.size.z * 0.5f, h = b.size.y;
  struct Wall {
    int side;
    Vec3 mid;
    float length;
    bool alongX;
  };
  const Wall walls[] = {{1, {hx, 0, 0}, b.size.z, false},
                        {2, {-hx, 0, 0}, b.size.z, false},
                        {3, {0, 0, hz}, b.size.x, true},
                        {4, {0, 0, -hz}, b.size.x, true}};
  for (const Wall& wall : walls) {
    auto piece = [&](float from, float to) {
      float len = to - from;
      if (len <= 0.05f) return;
      float c = (from + to) * 0.5f;
      Vec3 base = wall.mid + (wall.alongX ? Vec3{c, 0, 0} : Vec3{0, 0, c});
      Vec3 size = wall.alongX ? Vec3{len, h, t} : Vec3{t, h, len};
      kit::solidBox(w, &o, "Wall", base, size, b.walls);
    };
    float half = wall.length * 0.5f;
    if (wall.side == b.doorSide) {
      float d0 = b.doorOffset - b.doorWidth * 0.5f, d1 = b.doorOffset + b.doorWidth * 0.5f;
      piece(-half, d0);
      piece(d1, half);
      // The lintel over the door.
      float lintel = 1.2f;
      Vec3 mid = wall.mid + (wall.alongX ? Vec3{b.doorOffset, h - lintel, 0}
                                         : Vec3{0, h - lintel, b.doorOffset});
      Vec3 size = wall.alongX ? Vec3{b.doorWidth, lintel, t} : Vec3{t, lintel, b.doorWidth};
      kit::solidBox(w, &o, "Lintel", mid, size, b.walls);
    } else {
      piece(-half, half);
    }
  }
  // Wainscot stripe and roof.
  kit::meshObject(w, &o, "Roof", gableRoof(b.size, b.size.x > 30 ? 3.5f : 2.5f, b.roof), {0, h, 0});
  kit::solidBox(w, &o, "Floor", {0, -0.05f, 0}, {b.size.x, 0.1f, b.size.z},
                mixColor(b.walls, dirt, 0.6f));
}

Mesh treeMesh(float height, float crown, Scatter& rnd) {
  Mesh tree;
  MeshBuilder::append(tree, MeshBuilder::cylinder(0.25f, height * 0.45f, 6, bark),
                      Mat4::translation({0, height * 0.225f, 0}));
  Color green = mixColor(leaf, darkField, rnd.next() * 0.6f);
  if (rnd.next() < 0.5f) {
    MeshBuilder::append(tree, MeshBuilder::cone(crown, height * 0.75f, 7, green),
                        Mat4::translation({0, height * 0.62f, 0}));
  } else {
    MeshBuilder::append(tree, MeshBuilder::sphere(crown, 7, 4, green),
                        Mat4::translation({0, height * 0.65f, 0}));
  }
  return tree;
}

bool nearAny(Vec2 p, const std::vector<Vec2>& points, float radius) {
  for (Vec2 q : points)
    if ((p - q).length() < radius) return true;
  return false;
}

void addFence(World& w, SceneObject& root, Vec2 from, Vec2 to) {
  Mesh fence;
  Vec2 d = to - from;
  float len = d.length();
  int posts = std::max(2, static_cast<int>(len / 3) + 1);
  for (int i = 0; i < posts; ++i) {
    Vec2 p = from + d * (static_cast<float>(i) / (posts - 1));
    Vec3 g = ground(p.x, p.y) - ground(from.x, from.y);
    MeshBuilder::append(fence, MeshBuilder::box({0.15f, 1.2f, 0.15f}, wood),
                        Mat4::translation(g + Vec3{0, 0.6f, 0}));
  }
  for (float rail : {0.5f, 1.0f}) {
    for (int i = 0; i + 1 < posts; ++i) {
      Vec2 a = from + d * (static_cast<float>(i) / (posts - 1));
      Vec2 b = from + d * (static_cast<float>(i + 1) / (posts - 1));
      Vec3 ga = ground(a.x, a.y), gb = ground(b.x, b.y);
      Vec3 mid = (ga + gb) * 0.5f - ground(from.x, from.y) + Vec3{0, rail, 0};
      Vec3 dir = gb - ga;
      Mat4 m = Mat4::trs(mid, Quat::lookRotation(dir), {1, 1, 1});
      MeshBuilder::append(fence, MeshBuilder::box({0.08f, 0.12f, dir.length()}, wood), m);
    }
  }
  kit::meshObject(w, &root, "Fence", std::move(fence), ground(from.x, from.y));
}

}  // namespace

SceneObject& buildFarm(World& w) {
  SceneObject& root = w.createObject("Farm");

  // Terrain: grass with gentle variation, darker in the dips; solid.
  auto height = [](float x, float z) {
    return terrainHeight(x + kFarmCentre.x, z + kFarmCentre.z);
  };
  auto colour = [](Vec3 p, Vec3 n) {
    float x = p.x + kFarmCentre.x, z = p.z + kFarmCentre.z;
    float v = 0.5f + 0.5f * std::sin(x * 0.05f) * std::cos(z * 0.043f);
    Color c = mixColor(grass, darkField, 0.15f + 0.35f * v);
    float px = x - kPondCentre.x, pz = z - kPondCentre.z;
    if (std::sqrt(px * px + pz * pz) < kPondRadius * 1.3f) c = mixColor(c, dirt, 0.5f);
    if (n.y < 0.93f) c = mixColor(c, darkField, 0.5f);
    return c;
  };
  Mesh terrain = MeshBuilder::terrain({kTerrainSize, kTerrainSize}, kTerrainCells, kTerrainCells,
                                      height, colour);
  SceneObject& ground0 = w.createObject("Terrain", &root);
  ground0.transform().setLocalPosition({kFarmCentre.x, 0, kFarmCentre.z});
  ground0.addBehaviour<MeshCollider>(terrain.positions, terrain.indices);
  ground0.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(terrain)),
                                     kit::material({1, 1, 1}), false);

  // The pond.
  Mesh pond = MeshBuilder::cylinder(kPondRadius * 1.15f, 0.05f, 24, water);
  kit::meshObject(w, &root, "Pond", std::move(pond), {kPondCentre.x, kWaterHeight, kPondCentre.z},
                  0, false);

  // The paved road north to south, and its branch east to the town.
  addStrip(w, root, "Road", {{2290, 170}, {2290, 730}}, 8, asphalt, 0.06f);
  addStrip(w, root, "Road", {{2294, 262}, {2540, 262}}, 8, asphalt, 0.06f);
  addStrip(w, root, "Road Line", {{2290, 172}, {2290, 728}}, 0.25f, white, 0.08f);
  // Dirt tracks between the yard and the buildings.
  const std::vector<std::vector<Vec2>> tracks = {
      {{2230, 330}, {2270, 334}, {2287, 340}},
      {{2252, 312}, {2252, 350}, {2254, 385}, {2251, 415}, {2250, 446}},
      {{2250, 446}, {2268, 446}, {2286, 436}},
      {{2294, 398}, {2322, 398}},
      {{2250, 446}, {2250, 470}, {2240, 540}, {2212, 610}, {2192, 642}},
      {{2160, 446}, {2168, 425}, {2192, 398}, {2222, 388}, {2223, 368}, {2219, 362}},
      {{2222, 370}, {2224, 388}, {2218, 404}, {2212, 418}},
      {{2250, 360}, {2258, 326}, {2262, 312}},
      {{2294, 452}, {2318, 452}},
  };
  for (const auto& t : tracks) addStrip(w, root, "Track", t, 5, dirt, 0.04f);
  // Yards in front of the buildings.
  addStrip(w, root, "Yard", {{2225, 330}, {2262, 330}}, 22, mixColor(dirt, asphalt, 0.25f), 0.03f);
  addStrip(w, root, "Yard", {{2300, 398}, {2322, 398}}, 14, mixColor(dirt, asphalt, 0.5f), 0.05f);

  // Fields of crops north of the farm.
  for (auto [cx, cz, sx, sz] : {std::tuple{2200.f, 690.f, 70.f, 50.f},
                                {2120.f, 600.f, 60.f, 70.f},
                                {2380.f, 560.f, 70.f, 60.f}}) {
    Mesh field;
    int rowIndex = 0;
    for (float z = -sz / 2; z < sz / 2; z += 3, ++rowIndex) {
      Vec3 a = ground(cx - sx / 2, cz + z), b = ground(cx + sx / 2, cz + z);
      Color c = rowIndex % 2 ? crop : mixColor(crop, dirt, 0.3f);
      MeshBuilder::append(field, MeshBuilder::box({sx, 0.5f, 1.6f}, c),
                          Mat4::translation({cx, (a.y + b.y) * 0.5f + 0.2f, cz + z}));
    }
    kit::meshObject(w, &root, "Field", std::move(field), {}, 0, false);
  }
  addFence(w, root, {2165, 664}, {2188, 664});
  addFence(w, root, {2196, 664}, {2235, 664});

  // Buildings.
  const Building buildings[] = {
      {"Cow Shed", ground(2195, 362), {40, 6, 34}, barnRed, roofGrey, 1, 6, 0},
      {"Milking Parlour", ground(2212, 435), {35, 5.5f, 30}, plantWhite, barnRed, 4, 4, 0},
      {"Feed Store", ground(2262, 300), {12, 4.5f, 10}, wood, roofGrey, 3, 3, 0},
      {"Farmhouse", ground(2150, 468), {14, 6, 12}, Color::hex(0xE8DCC4), barnRed, 0, 0, 0},
      {"Dairy Plant", ground(2355, 422), {60, 8, 94}, plantWhite, roofGrey, 2, 5, -2},
      {"Village Shop", ground(2294, 706), {14, 5, 10}, Color::hex(0xE7C9A0), barnRed, 0, 0, 0},
      {"Market Hall", ground(2520, 262), {16, 6, 20}, Color::hex(0xE0823A), roofGrey, 0, 0, 0},
  };
  for (const Building& b : buildings) addBuilding(w, root, b);

  // Silos and the plant's milk tanks.
  for (Vec2 s : {Vec2{2160, 330}, Vec2{2168, 321}}) {
    SceneObject& silo = kit::meshObject(
        w, &root, "Silo", MeshBuilder::cylinder(3.5f, 14, 14, steel), ground(s.x, s.y, 7));
    silo.addBehaviour<BoxCollider>(Vec3{6.4f, 14, 6.4f});
  }
  for (Vec2 s : {Vec2{2395, 395}, Vec2{2395, 410}}) {
    kit::meshObject(w, &root, "Milk Tank", MeshBuilder::cylinder(3, 9, 14, plantWhite),
                    ground(s.x, s.y, 4.5f))
        .addBehaviour<BoxCollider>(Vec3{5.6f, 9, 5.6f});
  }

  // Trees in loose clusters around the farm, clear of the roads and buildings.
  Scatter rnd{12345};
  const std::vector<Vec2> keepClear = {{2290, 300}, {2290, 450}, {2290, 600}, {2250, 400},
                                       {2355, 422}, {2212, 435}, {2195, 362}, {2262, 300},
                                       {2150, 468}, {2240, 540}, {2200, 690}, {2400, 262},
                                       {2500, 262}, {2294, 700}, {2120, 600}, {2380, 560}};
  int placed = 0;
  for (int i = 0; i < 900 && placed < 260; ++i) {
    Vec2 p{kFarmCentre.x - 420 + rnd.next() * 840, kFarmCentre.z - 420 + rnd.next() * 840};
    if (nearAny(p, keepClear, 42)) continue;
    if (std::fabs(p.x - 2290) < 14 || std::fabs(p.y - 262) < 12) continue;
    Vec2 pond{kPondCentre.x, kPondCentre.z};
    if ((p - pond).length() < kPondRadius + 6) continue;
    float h = 5 + rnd.next() * 5;
    kit::meshObject(w, &root, "Tree", treeMesh(h, 1.6f + rnd.next() * 1.4f, rnd), ground(p.x, p.y),
                    rnd.next() * 360);
    ++placed;
  }

  StaticBatch::merge(root, 96);
  return root;
}

}  // namespace dv::farm
