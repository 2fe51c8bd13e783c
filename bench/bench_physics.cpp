// One physics step of a world like the farm's: the four vehicles driving, the farmer walking,
// a terrain mesh and about 500 static colliders (target: median under 1 ms on one core).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/character/character_autopilot.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/vehicle/vehicle_autopilot.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/farmer.h"
#include "scenes/vehicles.h"

namespace {

using namespace dv;

// Rolling land, 512 m across in 4 m cells (32,768 triangles), flat near the middle.
float height(float x, float z) {
  float r = std::sqrt(x * x + z * z);
  float hills = 4 * std::sin(x * 0.021f) * std::cos(z * 0.017f) + 2 * std::sin(z * 0.05f);
  return r < 120 ? 0 : hills * std::min((r - 120) / 60, 1.0f);
}

void buildTerrain(World& world) {
  const int cells = 128;
  const float cell = 4, start = -256;
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      float x = start + cell * static_cast<float>(i), z = start + cell * static_cast<float>(j);
      positions.push_back({x, height(x, z), z});
    }
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i)
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                     at(i + 1, j + 1), at(i + 1, j)});
  world.createObject("Terrain").addBehaviour<MeshCollider>(std::move(positions),
                                                           std::move(indices));
}

// Barns, sheds, fences and troughs: 25 yards of 20 boxes, each yard a parent of its parts,
// around the flat middle where the vehicles drive.
void buildYards(World& world) {
  for (int y = 0; y < 25; ++y) {
    auto& yard = world.createObject("Yard");
    float angle = static_cast<float>(y) * 0.25f;
    float r = 110 + 4.0f * static_cast<float>(y);
    yard.transform().setPosition({r * std::cos(angle), 0, r * std::sin(angle)});
    yard.transform().setEulerAngles({0, static_cast<float>(y) * 37, 0});
    for (int k = 0; k < 20; ++k) {
      auto& part = world.createObject("Part", &yard);
      part.transform().setLocalPosition(
          {static_cast<float>(k % 5) * 6, 0, static_cast<float>(k / 5) * 6});
      Vec3 size = k % 4 == 0 ? Vec3{4, 3, 6} : Vec3{3, 1, 0.2f};
      part.addBehaviour<BoxCollider>(size, Vec3{0, size.y * 0.5f, 0});
    }
  }
}

// Many laps of a circle about the middle, starting at (radius, 0, 0) and turning left.
std::vector<Vec3> laps(float radius) {
  std::vector<Vec3> points;
  for (int k = 0; k < 400 * 24; ++k) {
    float a = static_cast<float>(k) * 2 * kPi / 24;
    points.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  return points;
}

void BM_PhysicsStepOfTheFarm(benchmark::State& state) {
  World world;
  std::vector<VehicleController*> vehicles;
  world.build([&] {
    buildTerrain(world);
    buildYards(world);
    VehicleModel models[] = {VehicleModel::MilkTanker, VehicleModel::Tractor, VehicleModel::Pickup,
                             VehicleModel::DeliveryTruck};
    for (int i = 0; i < 4; ++i) {
      SceneObject& v = buildVehicle(world, models[i]);
      float radius = 25 + 15 * static_cast<float>(i);
      v.transform().setPosition({radius, 0.05f, 0});
      v.addBehaviour<VehicleAutopilot>(laps(radius), 35.0f);
      vehicles.push_back(v.get<VehicleController>());
    }
    SceneObject& farmer = buildFarmer(world);
    farmer.transform().setPosition({8, 0, 0});
    farmer.addBehaviour<CharacterAutopilot>(laps(8));
  });
  // Settled and moving before the clock starts.
  for (int i = 0; i < 150; ++i) world.step(0.02f);
  for (auto _ : state) world.step(0.02f);  // exactly one physics step a frame
  auto& physics = world.service<PhysicsWorld>();
  state.counters["bodies"] = physics.bodyCount();
  state.counters["colliders"] = physics.colliderCount();
  float slowest = 1e9f;
  for (auto* v : vehicles) slowest = std::min(slowest, v->speed());
  state.counters["slowest_kmh"] = slowest;
}
BENCHMARK(BM_PhysicsStepOfTheFarm)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
