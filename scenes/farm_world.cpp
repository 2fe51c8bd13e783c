#include "scenes/farm_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"
#include "game/setpieces/fan_rotate.h"
#include "scenes/farm_animals.h"
#include "scenes/farm_buildings.h"
#include "scenes/farm_ground.h"
#include "scenes/farm_terrain.h"
#include "scenes/proximity_volume.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds.h"

namespace dv::farm {

namespace {

using namespace kit::palette;
using kit::part;

// Static batches: the land in cells wide enough to keep its draw calls few and narrow enough
// that a view skips most of what is behind it; what stands and casts shadows in narrower ones,
// so that the shadow pass draws only what is near.
constexpr float kLandCell = 125;
constexpr float kStandingCell = 96;

Vec3 ground(float x, float z, float lift = 0) {
  return {x, surfaceHeight(x, z) + lift, z};
}

void pushVertex(Mesh& m, Vec3 p, Vec3 n, Color c) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.colors.push_back(c);
  m.uvs.push_back({0, 0});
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
    for (Vec2 p : {dense[i] - side, dense[i] + side})
      pushVertex(m, ground(p.x, p.y, lift), Vec3::up(), color);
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

// A rectangle of ground `lift` above it, sampled every few metres so that it lies on slopes.
Mesh patch(Vec2 centre, Vec2 size, Color color, float lift) {
  Mesh m;
  int nx = std::max(1, static_cast<int>(size.x / 5)),
      nz = std::max(1, static_cast<int>(size.y / 5));
  for (int j = 0; j <= nz; ++j)
    for (int i = 0; i <= nx; ++i) {
      float x = centre.x - size.x * 0.5f + size.x * i / nx;
      float z = centre.y - size.y * 0.5f + size.y * j / nz;
      pushVertex(m, ground(x, z, lift), Vec3::up(), color);
    }
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      auto v = static_cast<uint32_t>(j * (nx + 1) + i);
      auto up = static_cast<uint32_t>(v + nx + 1);
      m.indices.insert(m.indices.end(), {v, up + 1, v + 1, v, up, up + 1});
    }
  m.changed();
  return m;
}

// Crop rows along x across a field: ridges that rise and fall with the ground.
Mesh cropRows(Vec2 centre, Vec2 size, Color ridge, Color furrow, float spacing, float height) {
  Mesh m;
  int segments = std::max(1, static_cast<int>(size.x / 5));
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color col) {
    Vec3 n = cross(b - a, c - a).normalized();
    if (n.y < 0) n = -n;
    auto v = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) pushVertex(m, p, n, col);
    // Keep the winding clockwise from above.
    if (cross(b - a, c - a).y > 0)
      m.indices.insert(m.indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    else
      m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v, v + 3, v + 2});
  };
  for (float z = centre.y - size.y * 0.5f + spacing * 0.5f; z < centre.y + size.y * 0.5f;
       z += spacing) {
    float half = spacing * 0.42f;
    for (int k = 0; k < segments; ++k) {
      float x0 = centre.x - size.x * 0.5f + size.x * k / segments;
      float x1 = centre.x - size.x * 0.5f + size.x * (k + 1) / segments;
      Vec3 l0 = ground(x0, z - half, 0.05f), l1 = ground(x1, z - half, 0.05f);
      Vec3 r0 = ground(x0, z + half, 0.05f), r1 = ground(x1, z + half, 0.05f);
      Vec3 c0 = ground(x0, z, height), c1 = ground(x1, z, height);
      face(l0, l1, c1, c0, furrow);
      face(c0, c1, r1, r0, ridge);
    }
  }
  m.changed();
  return m;
}

Mesh treeMesh(float height, float crown, kit::Scatter& rnd, bool far) {
  Mesh tree;
  int sides = far ? 5 : 7;
  part(tree, MeshBuilder::cylinder(0.25f, height * 0.45f, far ? 4 : 5, bark),
       {0, height * 0.225f, 0});
  Color green = lerp(leaf, darkField, rnd.next() * 0.6f);
  if (rnd.next() < 0.5f) {
    part(tree, MeshBuilder::cone(crown, height * 0.6f, sides, green), {0, height * 0.55f, 0});
    if (!far)
      part(tree, MeshBuilder::cone(crown * 0.7f, height * 0.45f, sides, lerp(green, leaf, 0.4f)),
           {0, height * 0.85f, 0});
  } else {
    part(tree, MeshBuilder::sphere(crown, sides, 3, green), {0, height * 0.65f, 0});
  }
  return tree;
}

bool nearAny(Vec2 p, const std::vector<Vec2>& points, float radius) {
  for (Vec2 q : points)
    if ((p - q).length() < radius) return true;
  return false;
}

// A post-and-rail fence from `from` to `to`, on the ground.
void fence(Mesh& into, Vec2 from, Vec2 to, Color color = wood) {
  Vec2 d = to - from;
  float len = d.length();
  int posts = std::max(2, static_cast<int>(len / 4) + 1);
  for (int i = 0; i < posts; ++i) {
    Vec2 p = from + d * (static_cast<float>(i) / (posts - 1));
    part(into, MeshBuilder::box({0.16f, 1.3f, 0.16f}, color), ground(p.x, p.y, 0.6f));
  }
  for (float rail : {0.55f, 1.05f})
    for (int i = 0; i + 1 < posts; ++i) {
      Vec2 a = from + d * (static_cast<float>(i) / (posts - 1));
      Vec2 b = from + d * (static_cast<float>(i + 1) / (posts - 1));
      Vec3 ga = ground(a.x, a.y, rail), gb = ground(b.x, b.y, rail);
      Vec3 dir = gb - ga;
      MeshBuilder::append(into, MeshBuilder::box({0.07f, 0.14f, dir.length() + 0.1f}, color),
                          Mat4::trs((ga + gb) * 0.5f, Quat::lookRotation(dir), {1, 1, 1}));
    }
}

// Red and white warning tape on thin posts from `from` to `to`, on the ground.
void warningTape(Mesh& into, Vec2 from, Vec2 to, float spacing) {
  Vec2 d = to - from;
  int posts = std::max(2, static_cast<int>(d.length() / spacing) + 1);
  for (int i = 0; i < posts; ++i) {
    Vec2 p = from + d * (static_cast<float>(i) / (posts - 1));
    part(into, MeshBuilder::box({0.1f, 1.1f, 0.1f}, plantWhite), ground(p.x, p.y, 0.5f));
  }
  // Each span in two bands, red then white: a ribbon, its two faces only (its edges are a few
  // millimetres wide and never seen).
  for (int i = 0; i < 2 * (posts - 1); ++i) {
    Vec2 a = from + d * (static_cast<float>(i) / (2 * (posts - 1)));
    Vec2 b = from + d * (static_cast<float>(i + 1) / (2 * (posts - 1)));
    Vec3 ga = ground(a.x, a.y, 0.9f), gb = ground(b.x, b.y, 0.9f);
    Vec3 dir = gb - ga;
    Mat4 band = Mat4::trs((ga + gb) * 0.5f, Quat::lookRotation(dir), {1, 1, 1});
    Mesh face = MeshBuilder::plane({0.12f, dir.length()}, i % 2 ? plantWhite : tailLamp);
    // The plane faces up; stood on its edge it faces one side, then the other.
    for (float side : {-1.0f, 1.0f})
      MeshBuilder::append(into, face,
                          band * Mat4::trs({side * 0.015f, 0, 0}, Quat::euler(0, 0, -90 * side),
                                           {1, 1, 1}));
  }
}

// A five-bar gate standing open, hinged at `hinge`, `width` long, swung to `yaw`.
void gate(Mesh& into, Vec2 hinge, float width, float yaw) {
  Mesh g;
  for (float y : {0.3f, 0.55f, 0.8f, 1.05f, 1.3f})
    part(g, MeshBuilder::box({0.06f, 0.1f, width}, plantWhite), {0, y, width * 0.5f});
  part(g, MeshBuilder::box({0.08f, 1.2f, 0.1f}, plantWhite), {0, 0.8f, 0.05f});
  part(g, MeshBuilder::box({0.08f, 1.2f, 0.1f}, plantWhite), {0, 0.8f, width - 0.05f});
  part(g, MeshBuilder::box({0.06f, 0.1f, std::hypot(width, 1.0f)}, plantWhite),
       {0, 0.8f, width * 0.5f}, {std::atan2(1.0f, width) * kRad2Deg, 0, 0});
  part(into, g, ground(hinge.x, hinge.y), {0, yaw, 0});
  part(into, MeshBuilder::box({0.25f, 1.6f, 0.25f}, wood), ground(hinge.x, hinge.y, 0.8f));
}

// A hedge along a line: blocks of leaves that follow the ground, a little uneven.
void hedge(Mesh& into, Vec2 from, Vec2 to, kit::Scatter& rnd) {
  Vec2 d = to - from;
  int blocks = std::max(1, static_cast<int>(d.length() / 4));
  for (int i = 0; i < blocks; ++i) {
    Vec2 p = from + d * ((i + 0.5f) / blocks);
    float h = rnd.range(1.3f, 1.9f);
    Color c = lerp(kit::palette::hedge, leaf, rnd.next() * 0.5f);
    Vec3 g = ground(p.x, p.y, h * 0.5f - 0.1f);
    float yaw = std::atan2(d.x, d.y) * kRad2Deg;
    part(into, MeshBuilder::box({1.4f, h, d.length() / blocks + 0.3f}, c), g, {0, yaw, 0});
  }
}

void addTerrainAndWater(World& w, SceneObject& root) {
  buildGround(w, root);
  // The pond, with reeds by its edge.
  kit::meshObject(w, &root, "Pond", MeshBuilder::cylinder(kPondRadius * 1.15f, 0.05f, 28, water),
                  {kPondCentre.x, kWaterHeight, kPondCentre.z}, 0, false);
  Mesh reeds;
  kit::Scatter rnd{99};
  for (int i = 0; i < 40; ++i) {
    float a = rnd.range(0, 2 * kPi), r = kPondRadius * rnd.range(1.0f, 1.12f);
    float x = kPondCentre.x + std::sin(a) * r, z = kPondCentre.z + std::cos(a) * r;
    float h = rnd.range(0.8f, 1.5f);
    part(reeds, MeshBuilder::box({0.08f, h, 0.08f}, lerp(leaf, crop, 0.3f)),
         {x, kWaterHeight + h * 0.5f, z}, {rnd.range(-10, 10), 0, rnd.range(-10, 10)});
  }
  kit::meshObject(w, &root, "Reeds", std::move(reeds), {}, 0, false);
  // Warning tape where a job is lost: round the pond on its shore, and along the farm's bounds.
  Mesh tape;
  const int around = 20;
  const float shore = kPondRadius * 1.25f;
  for (int i = 0; i < around; ++i) {
    float a0 = 2 * kPi * i / around, a1 = 2 * kPi * (i + 1) / around;
    warningTape(tape, {kPondCentre.x + std::sin(a0) * shore, kPondCentre.z + std::cos(a0) * shore},
                {kPondCentre.x + std::sin(a1) * shore, kPondCentre.z + std::cos(a1) * shore}, 4);
  }
  kit::meshObject(w, &root, "Warning Tape", std::move(tape), {}, 0, false);
  // The bounds' tape runs for kilometres: in short lengths, each is drawn only where it is seen.
  const float bound = 412;
  const Vec2 corners[] = {{kFarmCentre.x - bound, kFarmCentre.z - bound},
                          {kFarmCentre.x + bound, kFarmCentre.z - bound},
                          {kFarmCentre.x + bound, kFarmCentre.z + bound},
                          {kFarmCentre.x - bound, kFarmCentre.z + bound}};
  const int lengths = 8;
  for (int i = 0; i < 4; ++i) {
    Vec2 from = corners[i], along = (corners[(i + 1) % 4] - from) / static_cast<float>(lengths);
    for (int j = 0; j < lengths; ++j) {
      Mesh length;
      warningTape(length, from + along * static_cast<float>(j),
                  from + along * static_cast<float>(j + 1), 6);
      kit::meshObject(w, &root, "Warning Tape", std::move(length), {}, 0, false);
    }
  }
  // The stream leaves the pond westwards and keeps to the lowest ground it finds.
  std::vector<Vec2> course{{kPondCentre.x - kPondRadius * 0.9f, kPondCentre.z}};
  for (float x = course[0].x - 10; x > kFarmCentre.x - 495; x -= 10) {
    float bestZ = course.back().y, best = 1e9f;
    for (float dz = -12; dz <= 12; dz += 3) {
      float z = course.back().y + dz;
      float cost = terrainHeight(x, z) + std::fabs(dz) * 0.04f;
      if (cost < best) best = cost, bestZ = z;
    }
    course.push_back({x, bestZ});
  }
  addStrip(w, root, "Stream Bank", course, 7, lerp(darkField, dirt, 0.35f), 0.03f);
  addStrip(w, root, "Stream", course, 3.4f, lerp(water, plantWhite, 0.1f), 0.07f);
}

void addRoadsAndFields(World& w, SceneObject& root) {
  // The paved road north to south, and its branch east to the town.
  addStrip(w, root, "Road Verge", {{2290, 168}, {2290, 732}}, 9.6f, lerp(dirt, grass, 0.4f), 0.04f);
  addStrip(w, root, "Road", {{2290, 170}, {2290, 730}}, 8, asphalt, 0.07f);
  addStrip(w, root, "Road", {{2294, 262}, {2540, 262}}, 8, asphalt, 0.075f);
  Mesh dashes;
  for (float z = 174; z < 726; z += 8)
    MeshBuilder::append(dashes, strip({{2290, z}, {2290, z + 4}}, 0.25f, white, 0.1f));
  for (float x = 2300; x < 2536; x += 8)
    MeshBuilder::append(dashes, strip({{x, 262}, {x + 4, 262}}, 0.25f, white, 0.1f));
  kit::meshObject(w, &root, "Road Lines", std::move(dashes), {}, 0, false);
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
  for (const auto& t : tracks) addStrip(w, root, "Track", t, 5, dirt, 0.05f);
  // Yards in front of the buildings.
  kit::meshObject(w, &root, "Yard",
                  patch({2243, 330}, {38, 22}, lerp(dirt, asphalt, 0.25f), 0.035f), {}, 0, false);
  kit::meshObject(w, &root, "Yard", patch({2311, 398}, {22, 14}, lerp(dirt, asphalt, 0.5f), 0.06f),
                  {}, 0, false);
  kit::meshObject(w, &root, "Yard", patch({2212, 414}, {14, 8}, lerp(dirt, asphalt, 0.35f), 0.055f),
                  {}, 0, false);

  // Fields north of the farm: wheat, young maize and a ploughed one.
  const struct {
    Vec2 centre, size;
    Color ridge, furrow, soil;
    float height;
  } fields[] = {
      {{2200, 690}, {70, 50}, crop, lerp(crop, dirt, 0.45f), lerp(dirt, crop, 0.3f), 0.6f},
      {{2120, 600}, {60, 70}, Color::hex(0x6FA84A), lerp(dirt, darkField, 0.3f), dirt, 0.45f},
      {{2380, 560}, {70, 60}, lerp(dirt, doorDark, 0.15f), lerp(dirt, doorDark, 0.35f), dirt, 0.3f},
  };
  for (const auto& f : fields) {
    Mesh field = patch(f.centre, f.size + Vec2{2, 2}, f.soil, 0.03f);
    MeshBuilder::append(field, cropRows(f.centre, f.size, f.ridge, f.furrow, 3, f.height));
    kit::meshObject(w, &root, "Field", std::move(field), {}, 0, false);
  }

  Mesh fences;
  // The north field's fence with its gate on the track.
  fence(fences, {2163, 664}, {2188, 664});
  fence(fences, {2196, 664}, {2237, 664});
  fence(fences, {2163, 664}, {2163, 717});
  fence(fences, {2237, 664}, {2237, 717});
  gate(fences, {2188, 664}, 7.6f, 100);
  // The paddock south of the cow shed, its gate open to the yard.
  fence(fences, {2177, 302}, {2215, 302});
  fence(fences, {2177, 302}, {2177, 343});
  fence(fences, {2177, 343}, {2215, 343});
  fence(fences, {2215, 302}, {2215, 318});
  fence(fences, {2215, 326}, {2215, 343});
  gate(fences, {2215, 318}, 7.6f, 60);
  kit::meshObject(w, &root, "Fences", std::move(fences), {}, 0, false);

  // Hedges along the road north of the farm, and behind the fields.
  Mesh hedges;
  kit::Scatter rnd{4242};
  const std::pair<Vec2, Vec2> hedgeLines[] = {
      {{2279, 530}, {2279, 610}}, {{2279, 620}, {2279, 690}}, {{2302, 560}, {2302, 640}},
      {{2302, 650}, {2302, 690}}, {{2160, 722}, {2240, 722}}, {{2088, 560}, {2088, 640}},
      {{2340, 596}, {2420, 596}}};
  for (auto [from, to] : hedgeLines) {
    hedge(hedges, from, to, rnd);
    Vec2 mid = (from + to) * 0.5f;
    SceneObject& solid = w.createObject("Hedge", &root);
    solid.transform().setLocalPosition(ground(mid.x, mid.y, 1));
    solid.transform().setLocalRotation(
        Quat::euler(0, std::atan2((to - from).x, (to - from).y) * kRad2Deg, 0));
    solid.addBehaviour<BoxCollider>(Vec3{1.4f, 2.5f, (to - from).length()});
  }
  kit::meshObject(w, &root, "Hedges", std::move(hedges), {}, 0, false);
}

// Round bales, a stack of square ones, milk churns, a trough: the farm's clutter.
void addProps(World& w, SceneObject& root) {
  Mesh props;
  auto bale = [&](Vec2 at, float yaw) {
    part(props, MeshBuilder::cylinder(0.75f, 1.2f, 10, hay), ground(at.x, at.y, 0.72f),
         {0, yaw, 90});
    part(props, MeshBuilder::cylinder(0.77f, 0.25f, 10, lerp(hay, wood, 0.3f)),
         ground(at.x, at.y, 0.72f), {0, yaw, 90});
  };
  for (Vec2 p : {Vec2{2272, 296}, Vec2{2272, 299}, Vec2{2274, 302.5f}, Vec2{2230, 700},
                 Vec2{2214, 676}, Vec2{2180, 705}, Vec2{2140, 330}})
    bale(p, p.x * 7);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 3 - row; ++k)
      part(props, MeshBuilder::box({1.0f, 0.5f, 0.5f}, lerp(hay, crop, 0.3f)),
           ground(2255 + k * 1.05f + row * 0.52f, 294, 0.25f + row * 0.5f));
  auto churn = [&](Vec2 at) {
    part(props, MeshBuilder::cylinder(0.22f, 0.55f, 8, tankerSteel), ground(at.x, at.y, 0.275f));
    part(props, MeshBuilder::cylinder(0.13f, 0.2f, 8, tankerSteel), ground(at.x, at.y, 0.65f));
    part(props, MeshBuilder::cylinder(0.16f, 0.05f, 8, steel), ground(at.x, at.y, 0.77f));
  };
  for (Vec2 p : {Vec2{2205, 418.5f}, Vec2{2205.6f, 418.9f}, Vec2{2206.2f, 418.4f},
                 Vec2{2219, 418.6f}, Vec2{2330, 404}, Vec2{2330.6f, 404.5f}})
    churn(p);
  // The paddock's trough and hay rack.
  part(props, MeshBuilder::box({3, 0.6f, 0.9f}, steel), ground(2200, 306, 0.3f));
  part(props, MeshBuilder::box({2.8f, 0.05f, 0.7f}, water), ground(2200, 306, 0.61f));
  part(props, MeshBuilder::box({2.2f, 1.2f, 1.2f}, lerp(wood, roofGrey, 0.3f)),
       ground(2184, 338, 0.6f));
  part(props, MeshBuilder::box({2.0f, 0.5f, 1.0f}, hay), ground(2184, 338, 1.3f));
  // A bench and a letter box by the farmhouse, a sign at the plant's gate.
  part(props, MeshBuilder::box({1.8f, 0.1f, 0.5f}, wood), ground(2146, 460.8f, 0.5f));
  part(props, MeshBuilder::box({1.8f, 0.5f, 0.08f}, wood), ground(2146, 461.1f, 0.8f));
  part(props, MeshBuilder::box({0.1f, 1.1f, 0.1f}, wood), ground(2282, 446, 0.55f));
  part(props, MeshBuilder::box({0.3f, 0.3f, 0.45f}, barnRed), ground(2282, 446, 1.2f));
  part(props, MeshBuilder::box({0.15f, 2.4f, 0.15f}, steel), ground(2300, 412, 1.2f));
  part(props, MeshBuilder::box({0.15f, 2.4f, 0.15f}, steel), ground(2304, 412, 1.2f));
  part(props, MeshBuilder::box({4.6f, 1.2f, 0.12f}, pickupBlue), ground(2302, 412, 2.4f));
  part(props, MeshBuilder::box({3.8f, 0.3f, 0.14f}, plantWhite), ground(2302, 412, 2.5f));
  kit::meshObject(w, &root, "Props", std::move(props), {});
}

// Trees near the farm cast shadows; the far ones, fewer-sided, belong to the land.
void addTrees(World& w, SceneObject& land, SceneObject& near) {
  kit::Scatter rnd{12345};
  const std::vector<Vec2> keepClear = {
      {2290, 300}, {2290, 450}, {2290, 600}, {2250, 400}, {2355, 422}, {2212, 435},
      {2195, 362}, {2262, 300}, {2150, 468}, {2240, 540}, {2200, 690}, {2400, 262},
      {2500, 262}, {2294, 700}, {2120, 600}, {2380, 560}, {2196, 322}, {2138, 412}};
  int placed = 0;
  for (int i = 0; i < 900 && placed < 240; ++i) {
    Vec2 p{kFarmCentre.x - 440 + rnd.next() * 880, kFarmCentre.z - 440 + rnd.next() * 880};
    if (nearAny(p, keepClear, 42)) continue;
    if (std::fabs(p.x - 2290) < 14 || std::fabs(p.y - 262) < 12) continue;
    Vec2 pond{kPondCentre.x, kPondCentre.z};
    if ((p - pond).length() < kPondRadius + 8) continue;
    // The stream runs west along z of about the pond's.
    if (p.x < kPondCentre.x && std::fabs(p.y - kPondCentre.z) < 10) continue;
    bool far = (p - Vec2{kFarmCentre.x, kFarmCentre.z}).length() > 250;
    float h = 5 + rnd.next() * 5;
    kit::meshObject(w, far ? &land : &near, "Tree", treeMesh(h, 1.6f + rnd.next() * 1.4f, rnd, far),
                    ground(p.x, p.y), rnd.next() * 360, !far);
    ++placed;
  }
}

// The windmill by the pond: a lattice tower, its tail vane, and the wheel that turns.
void addWindmill(World& w, SceneObject& still, SceneObject& moving) {
  const Vec2 at{2138, 412};
  Vec3 base = ground(at.x, at.y);
  const float height = 11;
  Mesh tower;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Vec3 foot{sx * 1.6f, 0, sz * 1.6f}, top{sx * 0.35f, height, sz * 0.35f};
      Vec3 d = top - foot;
      MeshBuilder::append(tower, MeshBuilder::box({0.14f, 0.14f, d.length()}, steel),
                          Mat4::trs((foot + top) * 0.5f, Quat::lookRotation(d), {1, 1, 1}));
    }
  for (float y : {3.0f, 6.5f, 9.5f}) {
    float r = 1.6f - 1.25f * y / height;
    for (int k = 0; k < 4; ++k)
      part(tower, MeshBuilder::box({2 * r, 0.1f, 0.1f}, steel), {0, y, 0}, {0, k * 90.0f, 0},
           {1, 1, 1});
  }
  part(tower, MeshBuilder::box({1.2f, 0.15f, 1.2f}, wood), {0, height, 0});
  part(tower, MeshBuilder::box({0.3f, 0.6f, 1.6f}, steel), {0, height + 0.5f, -0.3f});
  part(tower, MeshBuilder::box({0.06f, 1.2f, 1.8f}, barnRed), {0, height + 0.6f, -2.2f});
  part(tower, MeshBuilder::box({0.8f, 0.6f, 0.8f}, steel), ground(at.x + 2.5f, at.y, 0.3f) - base);
  kit::meshObject(w, &still, "Windmill", std::move(tower), base, 200);
  still.findChild("Windmill")->addBehaviour<BoxCollider>(Vec3{3.4f, 3, 3.4f}, Vec3{0, 1.5f, 0});

  Mesh wheel;
  for (int k = 0; k < 12; ++k) {
    float a = k * 30.0f;
    part(wheel, MeshBuilder::box({0.5f, 1.5f, 0.04f}, k % 2 ? plantWhite : steel),
         Quat::euler(0, 0, a) * Vec3{0, 1.55f, 0}, {0, 0, a + 8});
  }
  part(wheel, MeshBuilder::cylinder(0.28f, 0.4f, 8, barnRed), {}, {90, 0, 0});
  SceneObject& pivot = w.createObject("Windmill Head", &moving);
  pivot.transform().setLocalPosition(base + Vec3{0, height + 0.55f, 0});
  pivot.transform().setLocalRotation(Quat::euler(0, 200, 0));
  SceneObject& spinning =
      kit::meshObject(w, &pivot, "Windmill Wheel", std::move(wheel), {0, 0, 0.7f});
  auto& spin = spinning.addBehaviour<game::FanRotate>();
  spin.RotateAxis = game::FanRotate::Axis::Z;
  spin.speed = 70;
}

// The plant's hum, loudest by its walls.
void addPlantHum(World& w, SceneObject& moving) {
  SceneObject& hum = w.createObject("Plant Hum", &moving);
  hum.transform().setLocalPosition(ground(2355, 422, 3));
  auto& source = hum.addBehaviour<AudioSource>();
  source.clip = gameSound("MachineHum");
  source.loop = true;
  source.volume = 0;
  source.playOnStart = true;
  auto& near = hum.addBehaviour<ProximityVolume>();
  near.source = &source;
  near.loudest = 0.35f;
  near.nearDistance = 35;
  near.farDistance = 110;
}

}  // namespace

SceneObject& buildFarm(World& w) {
  SceneObject& root = w.createObject("Farm");
  SceneObject& land = w.createObject("Land", &root);
  SceneObject& standing = w.createObject("Standing", &root);
  addTerrainAndWater(w, land);
  addRoadsAndFields(w, land);
  buildFarmBuildings(w, standing);
  addProps(w, standing);
  addTrees(w, land, standing);

  // What moves stays out of the merged scenery.
  SceneObject& moving = w.createObject("Farm Life");
  buildCows(w, standing, moving);
  addWindmill(w, standing, moving);
  addPlantHum(w, moving);

  StaticBatch::merge(land, kLandCell);
  StaticBatch::merge(standing, kStandingCell);
  return root;
}

}  // namespace dv::farm
