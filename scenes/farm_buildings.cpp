#include "scenes/farm_buildings.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/farm_ground.h"
#include "scenes/farm_terrain.h"
#include "scenes/scene_kit.h"

namespace dv::farm {

namespace {

using namespace kit::palette;
using kit::part;

enum class Roof { Gable, Flat };

// A building: walls as solid boxes with an open doorway on one side, a roof on top.
struct Building {
  const char* name;
  Vec2 centre;  // of its footprint
  Vec3 size;    // width (x), wall height, depth (z)
  Color walls;
  Color roof;
  int doorSide;  // 0 none, 1 +x, 2 -x, 3 +z, 4 -z: the open doorway
  float doorWidth;
  float doorOffset;  // along the wall, from its middle
  int frontSide;     // the side with the front door (a closed one) when there is no doorway
  Roof roofKind = Roof::Gable;
  float windowGap = 6;  // metres between windows along a wall
};

struct Wall {
  int side;
  Vec3 mid;    // the wall's middle at floor height, in the building's space
  Vec3 along;  // unit direction along the wall
  Vec3 out;    // unit direction out of the building
  float length;
};

std::vector<Wall> wallsOf(Vec3 size) {
  float hx = size.x * 0.5f, hz = size.z * 0.5f;
  return {{1, {hx, 0, 0}, {0, 0, 1}, {1, 0, 0}, size.z},
          {2, {-hx, 0, 0}, {0, 0, 1}, {-1, 0, 0}, size.z},
          {3, {0, 0, hz}, {1, 0, 0}, {0, 0, 1}, size.x},
          {4, {0, 0, -hz}, {1, 0, 0}, {0, 0, -1}, size.x}};
}

// A box of `size` given along the wall (length, height, depth out of it), centred at `at`.
void wallBox(Mesh& into, const Wall& wall, Vec3 at, Vec3 size, Color color) {
  Vec3 box = wall.along.x != 0 ? Vec3{size.x, size.y, size.z} : Vec3{size.z, size.y, size.x};
  part(into, MeshBuilder::box(box, color), at);
}

// A window: a pale frame with the dark glass a little proud of it, and a sill.
void window(Mesh& into, const Wall& wall, Vec3 at, float width, float height) {
  wallBox(into, wall, at + wall.out * 0.03f, {width + 0.3f, height + 0.3f, 0.06f}, trim);
  wallBox(into, wall, at + wall.out * 0.07f, {width, height, 0.06f}, glass);
  wallBox(into, wall, at + wall.out * 0.12f + Vec3{0, -height * 0.5f - 0.15f, 0},
          {width + 0.5f, 0.12f, 0.2f}, trim);
}

// A sliding barn door pushed open beside a doorway, with its white cross brace.
void slidingDoor(Mesh& into, const Wall& wall, Vec3 at, float width, float height, Color color) {
  Vec3 front = at + wall.out * 0.15f;
  wallBox(into, wall, front, {width, height, 0.12f}, color);
  float diagonal = std::atan2(height, width) * kRad2Deg;
  for (float sign : {-1.0f, 1.0f}) {
    Vec3 brace = wall.along.x != 0 ? Vec3{std::hypot(width, height) * 0.9f, 0.22f, 0.06f}
                                   : Vec3{0.06f, 0.22f, std::hypot(width, height) * 0.9f};
    Vec3 turn = wall.along.x != 0 ? Vec3{0, 0, sign * diagonal} : Vec3{sign * diagonal, 0, 0};
    part(into, MeshBuilder::box(brace, trim), front + wall.out * 0.08f, turn);
  }
  wallBox(into, wall, front + wall.out * 0.08f, {width, 0.22f, 0.06f}, trim);
  // The rail it hangs from.
  wallBox(into, wall, at + wall.out * 0.1f + Vec3{0, height * 0.5f + 0.15f, 0},
          {width * 2.2f, 0.15f, 0.15f}, roofGrey);
}

void addBuilding(World& w, SceneObject& root, const Building& b) {
  Vec3 base{b.centre.x, surfaceHeight(b.centre.x, b.centre.y), b.centre.y};
  SceneObject& o = w.createObject(b.name, &root);
  o.transform().setLocalPosition(base);
  const float t = 0.4f;  // wall thickness
  const float h = b.size.y;
  Mesh detail;
  Color base_ = lerp(b.walls, Color::hex(0x5A4A3C), 0.35f);
  for (const Wall& wall : wallsOf(b.size)) {
    float half = wall.length * 0.5f;
    auto piece = [&](float from, float to) {
      if (to - from <= 0.05f) return;
      Vec3 at = wall.mid + wall.along * ((from + to) * 0.5f);
      Vec3 size = wall.along.x != 0 ? Vec3{to - from, h, t} : Vec3{t, h, to - from};
      kit::solidBox(w, &o, "Wall", at, size, b.walls);
    };
    float d0 = 1e9f, d1 = -1e9f;          // the doorway
    float clear0 = 1e9f, clear1 = -1e9f;  // where no window goes
    if (wall.side == b.doorSide) {
      d0 = b.doorOffset - b.doorWidth * 0.5f;
      d1 = b.doorOffset + b.doorWidth * 0.5f;
      piece(-half, d0);
      piece(d1, half);
      float lintel = std::min(1.2f, h * 0.3f);
      Vec3 at = wall.mid + wall.along * b.doorOffset + Vec3{0, h - lintel, 0};
      Vec3 size = wall.along.x != 0 ? Vec3{b.doorWidth, lintel, t} : Vec3{t, lintel, b.doorWidth};
      kit::solidBox(w, &o, "Lintel", at, size, b.walls);
      // The doorway's frame and the door slid open beside it.
      float open = h - lintel;
      for (float edge : {d0, d1})
        wallBox(detail, wall,
                wall.mid + wall.along * edge + wall.out * (t * 0.5f) + Vec3{0, open * 0.5f, 0},
                {0.3f, open, 0.12f}, trim);
      wallBox(detail, wall,
              wall.mid + wall.along * b.doorOffset + wall.out * (t * 0.5f) + Vec3{0, open, 0},
              {b.doorWidth + 0.3f, 0.3f, 0.12f}, trim);
      float doorW = std::min(b.doorWidth, half - d1 - 0.3f);
      clear0 = d0 - 0.8f;
      clear1 = d1 + std::max(doorW, 0.0f) + 1.0f;
      if (doorW > 1.5f)
        slidingDoor(detail, wall,
                    wall.mid + wall.along * (d1 + doorW * 0.5f + 0.2f) + wall.out * (t * 0.5f) +
                        Vec3{0, open * 0.5f, 0},
                    doorW, open, lerp(b.walls, doorDark, 0.35f));
    } else {
      piece(-half, half);
    }
    if (wall.side == b.frontSide) {
      // A front door with a step and a little canopy.
      Vec3 at = wall.mid + wall.out * (t * 0.5f + 0.04f) + Vec3{0, 1.1f, 0};
      wallBox(detail, wall, at, {1.4f, 2.3f, 0.1f}, trim);
      wallBox(detail, wall, at + wall.out * 0.04f, {1.1f, 2.1f, 0.1f}, doorDark);
      wallBox(detail, wall, wall.mid + wall.out * 0.6f + Vec3{0, 0.1f, 0}, {2.2f, 0.2f, 1.0f},
              stone);
      wallBox(detail, wall, wall.mid + wall.out * 0.9f + Vec3{0, 2.7f, 0}, {2.6f, 0.15f, 1.4f},
              b.roof);
      clear0 = -2.2f;
      clear1 = 2.2f;
    }
    // A darker plinth along the bottom, outside the wall.
    auto plinth = [&](float from, float to) {
      if (to - from <= 0.05f) return;
      wallBox(
          detail, wall,
          wall.mid + wall.along * ((from + to) * 0.5f) + wall.out * (t * 0.5f) + Vec3{0, 0.35f, 0},
          {to - from, 0.7f, 0.08f}, base_);
    };
    if (d1 > d0) {
      plinth(-half, d0);
      plinth(d1, half);
    } else {
      plinth(-half, half);
    }
    // Windows along the wall, clear of the doors.
    float sill = h > 7 ? h - 2.6f : std::min(2.2f, h * 0.45f);
    float winH = h > 7 ? 1.6f : 1.2f, winW = h > 7 ? 2.6f : 1.4f;
    int count = static_cast<int>((wall.length - 4) / b.windowGap);
    for (int k = 0; k <= count; ++k) {
      float s = -half + 2 + (wall.length - 4) * (count ? static_cast<float>(k) / count : 0.5f);
      if (s + winW * 0.5f > clear0 && s - winW * 0.5f < clear1) continue;
      window(detail, wall,
             wall.mid + wall.along * s + wall.out * (t * 0.5f) + Vec3{0, sill + winH * 0.5f, 0},
             winW, winH);
    }
  }
  // Corner posts in the trim colour.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      part(detail, MeshBuilder::box({0.55f, h, 0.55f}, trim),
           {sx * b.size.x * 0.5f, h * 0.5f, sz * b.size.z * 0.5f});
  if (b.roofKind == Roof::Gable) {
    float rise = b.size.z > 28 ? 4.0f : b.size.z * 0.25f;
    float hw = b.size.x * 0.5f + 0.5f, hd = b.size.z * 0.5f + 0.6f;
    float slope = std::sqrt(hd * hd + rise * rise);
    float tilt = std::atan2(rise, hd) * kRad2Deg;
    // The gable ends in the walls' colour, the slopes over them, a ridge cap on top.
    part(detail, kit::prism(b.size.x, b.size.z, rise, b.walls), {0, h, 0});
    for (int side : {-1, 1})
      part(detail, MeshBuilder::box({hw * 2, 0.25f, slope}, b.roof),
           {0, h + rise * 0.5f + 0.1f, side * hd * 0.5f}, {side * tilt, 0, 0});
    part(detail, MeshBuilder::box({hw * 2 + 0.1f, 0.35f, 0.6f}, lerp(b.roof, doorDark, 0.3f)),
         {0, h + rise + 0.15f, 0});
  } else {
    part(detail, MeshBuilder::box({b.size.x + 0.4f, 0.4f, b.size.z + 0.4f}, b.roof),
         {0, h + 0.2f, 0});
    for (const Wall& wall : wallsOf(b.size))
      wallBox(detail, wall, wall.mid + Vec3{0, h + 0.7f, 0}, {wall.length + 0.4f, 0.6f, 0.4f},
              trim);
    // Roof units and skylights.
    for (int k = 0; k < 3; ++k) {
      part(detail, MeshBuilder::box({4, 1.6f, 3}, steel), {-12.0f + k * 12, h + 1.2f, 18});
      part(detail, MeshBuilder::box({1.2f, 1.2f, 1.2f}, roofGrey), {-12.0f + k * 12, h + 2.4f, 18});
      part(detail, kit::prism(10, 3, 1.0f, glass), {-12.0f + k * 12, h + 0.4f, -18}, {0, 0, 0});
    }
  }
  kit::meshObject(w, &o, "Details", std::move(detail), {});
  kit::solidBox(w, &o, "Floor", {0, -0.05f, 0}, {b.size.x, 0.12f, b.size.z},
                lerp(b.walls, stone, 0.6f));
}

SceneObject& roundThing(World& w, SceneObject& root, const char* name, Vec2 at, Mesh mesh,
                        float radius, float height) {
  SceneObject& o =
      kit::meshObject(w, &root, name, std::move(mesh), {at.x, surfaceHeight(at.x, at.y), at.y});
  o.addBehaviour<BoxCollider>(Vec3{radius * 1.8f, height, radius * 1.8f},
                              Vec3{0, height * 0.5f, 0});
  return o;
}

Mesh silo(float radius, float height, Color body) {
  Mesh m;
  part(m, MeshBuilder::cylinder(radius, height, 14, body), {0, height * 0.5f, 0});
  part(m, MeshBuilder::cone(radius * 1.05f, radius * 0.8f, 14, roofGrey),
       {0, height + radius * 0.4f, 0});
  for (float y = 3; y < height; y += 4)
    part(m, MeshBuilder::cylinder(radius + 0.06f, 0.2f, 14, lerp(body, roofGrey, 0.4f)), {0, y, 0});
  // A ladder up the side.
  for (float side : {-0.25f, 0.25f})
    part(m, MeshBuilder::box({0.08f, height, 0.08f}, roofGrey),
         {side, height * 0.5f, -radius - 0.15f});
  for (float y = 0.8f; y < height; y += 1.6f)
    part(m, MeshBuilder::box({0.5f, 0.06f, 0.06f}, roofGrey), {0, y, -radius - 0.15f});
  return m;
}

// Stalls inside the cow shed: a feed passage, head rails and the cubicle dividers.
void shedInside(World& w, SceneObject& root) {
  Mesh m;
  const float y = surfaceHeight(2195, 362);
  for (float zRail : {353.5f, 370.5f}) {
    part(m, MeshBuilder::box({34, 0.12f, 0.12f}, steel), {2193, y + 1.1f, zRail});
    part(m, MeshBuilder::box({34, 0.12f, 0.12f}, steel), {2193, y + 0.5f, zRail});
    for (float x = 2177; x <= 2209; x += 4)
      part(m, MeshBuilder::box({0.12f, 1.2f, 0.12f}, steel), {x, y + 0.6f, zRail});
    // The feed passage behind the rail, with hay along it.
    float feedZ = zRail < 362 ? zRail - 2 : zRail + 2;
    part(m, MeshBuilder::box({34, 0.2f, 1.2f}, hay), {2193, y + 0.1f, feedZ});
  }
  // Straw bedding and a water trough.
  part(m, MeshBuilder::box({30, 0.06f, 4}, lerp(hay, dirt, 0.4f)), {2192, y + 0.04f, 356.5f});
  part(m, MeshBuilder::box({30, 0.06f, 4}, lerp(hay, dirt, 0.4f)), {2192, y + 0.04f, 367.5f});
  part(m, MeshBuilder::box({3, 0.7f, 0.8f}, steel), {2177.5f, y + 0.35f, 362});
  part(m, MeshBuilder::box({2.8f, 0.05f, 0.6f}, water), {2177.5f, y + 0.72f, 362});
  kit::meshObject(w, &root, "Shed Stalls", std::move(m), {}, 0, false);
}

// The dairy plant's hall: the raw-milk tanks along the back, pipes overhead, the pasteuriser
// and a filling carousel by the store room.
void plantInside(World& w, SceneObject& root) {
  Mesh m;
  const float y = surfaceHeight(2355, 422);
  for (float z : {386.0f, 396.0f}) {
    part(m, MeshBuilder::cylinder(2.2f, 6, 12, plantWhite), {2352, y + 3.4f, z});
    part(m, MeshBuilder::cone(2.2f, 0.8f, 12, steel), {2352, y + 6.8f, z});
    for (float a : {0.0f, 120.0f, 240.0f}) {
      float r = 1.8f, rad = a * kDeg2Rad;
      part(m, MeshBuilder::box({0.2f, 0.6f, 0.2f}, steel),
           {2352 + r * std::sin(rad), y + 0.3f, z + r * std::cos(rad)});
    }
  }
  // Pipes from the tanks to the line.
  part(m, MeshBuilder::box({0.25f, 0.25f, 40}, steel), {2352, y + 7.2f, 410});
  part(m, MeshBuilder::box({24, 0.25f, 0.25f}, steel), {2364, y + 7.2f, 430});
  part(m, MeshBuilder::box({0.25f, 7.2f, 0.25f}, steel), {2376, y + 3.6f, 430});
  // The pasteuriser: plates in a steel frame.
  part(m, MeshBuilder::box({2, 2.2f, 5}, steel), {2360, y + 1.1f, 410});
  for (float z = 408.2f; z < 412; z += 0.6f)
    part(m, MeshBuilder::box({2.2f, 1.8f, 0.12f}, plantWhite), {2360, y + 1.1f, z});
  // Floor markings along the walkway.
  part(m, MeshBuilder::box({0.45f, 0.03f, 80}, coinGold), {2368, y + 0.06f, 422});
  part(m, MeshBuilder::box({0.45f, 0.03f, 80}, coinGold), {2344, y + 0.06f, 422});
  kit::meshObject(w, &root, "Plant Hall", std::move(m), {}, 0, true);
  // Rows of ceiling lights, drawn unlit so that they glow.
  Mesh lights;
  for (float x = 2332; x < 2380; x += 8)
    for (float z = 382; z < 466; z += 8)
      part(lights, MeshBuilder::box({3.2f, 0.08f, 0.6f}, Color::hex(0xFFFBEA)), {x, y + 7.7f, z});
  SceneObject& glow = w.createObject("Plant Lights", &root);
  glow.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(lights)),
                                  kit::material({1, 1, 1}, false), false);
}

}  // namespace

void buildFarmBuildings(World& w, SceneObject& root) {
  const Building buildings[] = {
      {"Cow Shed", {2195, 362}, {40, 6, 34}, barnRed, roofGrey, 1, 6, 0, 0},
      {"Milking Parlour", {2212, 435}, {35, 5.5f, 30}, plantWhite, barnRed, 4, 4, 0, 0},
      {"Feed Store", {2262, 300}, {12, 4.5f, 10}, wood, roofGrey, 3, 3, 0, 0, Roof::Gable, 4},
      {"Farmhouse", {2150, 468}, {14, 6, 12}, cream, barnRed, 0, 0, 0, 4, Roof::Gable, 3.5f},
      {"Dairy Plant", {2355, 422}, {60, 8, 94}, plantWhite, roofGrey, 2, 5, -2, 0, Roof::Flat, 9},
      {"Village Shop",
       {2294, 706},
       {14, 5, 10},
       Color::hex(0xE7C9A0),
       barnRed,
       0,
       0,
       0,
       4,
       Roof::Gable,
       4},
      {"Market Hall", {2520, 262}, {16, 6, 20}, truckOrange, roofGrey, 0, 0, 0, 2, Roof::Gable, 5},
  };
  for (const Building& b : buildings) addBuilding(w, root, b);

  // The farmhouse's chimney and the shed's roof vent.
  Mesh extra;
  float fh = surfaceHeight(2150, 468);
  part(extra, MeshBuilder::box({1.0f, 3.0f, 1.0f}, Color::hex(0x8C5A46)), {2154, fh + 8.2f, 470});
  float sh = surfaceHeight(2195, 362);
  part(extra, MeshBuilder::box({6, 1.4f, 2.4f}, barnRed), {2195, sh + 6 + 4.0f + 0.6f, 362});
  part(extra, kit::prism(7, 3.4f, 1.2f, roofGrey), {2195, sh + 6 + 4.0f + 1.3f, 362});
  // The shop's awning over its window.
  part(extra, kit::prism(8, 2.4f, 0.6f, Color::hex(0xB5483A)),
       {2294, surfaceHeight(2294, 706) + 3.3f, 700.4f});
  kit::meshObject(w, &root, "Roof Details", std::move(extra), {});

  shedInside(w, root);
  plantInside(w, root);

  // Silos by the cow shed, the plant's milk tanks outside its east wall.
  for (Vec2 s : {Vec2{2160, 330}, Vec2{2168, 321}})
    roundThing(w, root, "Silo", s, silo(3.5f, 14, steel), 3.5f, 14);
  roundThing(w, root, "Silo", {2176, 314}, silo(2.6f, 10, Color::hex(0x8FA3B5)), 2.6f, 10);
  for (Vec2 s : {Vec2{2395, 395}, Vec2{2395, 410}})
    roundThing(w, root, "Milk Tank", s, silo(3, 9, plantWhite), 3, 9);
}

}  // namespace dv::farm
