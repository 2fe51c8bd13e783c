/*
 * Builds a drivable vehicle from its model's spec and a body made of coloured boxes and cylinders.
 * A Shape lists the drawn parts and, apart from them, a few coarse boxes for physics. The parts
 * are merged into one mesh per model, cached with the wheel meshes and shared by later copies,
 * while colliders, wheels, controller and sound are made anew for each vehicle. Wheel places and
 * sizes come from the spec, so a change there has to be matched by hand in the shapes here.
 */
#include "scenes/vehicles.h"

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap_item.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/vehicle_controller.h"
#include "scenes/palette.h"
#include "scenes/sounds.h"

namespace dv {

namespace {

using namespace kit::palette;
constexpr Color kFrame = roofGrey;
constexpr Color kStripe = pickupBlue;  // the dairy's blue

// A box or a cylinder lying along z, by its centre, in the vehicle's axes.
struct Part {
  enum class Kind { Box, CylinderZ };
  Kind kind;
  Vec3 size;  // a cylinder: (diameter, diameter, length)
  Vec3 center;
  Color color;
};

// Both lists use Part, but a collider entry gives only its size and centre to the physics. Its
// colour is never read, which is why those entries pass {}.
struct Shape {
  std::vector<Part> parts;
  std::vector<Part> colliders;  // boxes that stand for the body
};

Part box(Vec3 size, Vec3 center, Color color) {
  return {Part::Kind::Box, size, center, color};
}
Part tank(float diameter, float length, Vec3 center, Color color) {
  return {Part::Kind::CylinderZ, {diameter, diameter, length}, center, color};
}

// The chassis runs from z -4.0 to 3.6, with the cab's back at 1.7 and the tank's front at 1.5,
// leaving a 0.2 m gap. The blue bands are 0.04 wider than the tank, so they stand 0.02 proud of
// it; at equal diameters the surfaces would coincide and flicker.
Shape milkTankerShape(Color cab) {
  Shape s;
  s.parts = {
      box({2.3f, 0.35f, 7.6f}, {0, 0.85f, -0.2f}, kFrame),
      box({2.4f, 2.1f, 2.0f}, {0, 2.05f, 2.7f}, cab),
      box({2.2f, 0.7f, 0.06f}, {0, 2.5f, 3.72f}, cabGlass),
      box({2.45f, 0.12f, 2.05f}, {0, 3.14f, 2.7f}, plantWhite),
      box({0.3f, 0.2f, 0.05f}, {-0.9f, 1.3f, 3.72f}, headLamp),
      box({0.3f, 0.2f, 0.05f}, {0.9f, 1.3f, 3.72f}, headLamp),
      tank(2.1f, 5.0f, {0, 2.15f, -1.0f}, tankerSteel), tank(0.5f, 0.3f, {0, 3.25f, -1.0f}, steel),
      box({2.3f, 0.1f, 5.0f}, {0, 1.05f, -1.0f}, kFrame),
      // The dairy's blue band round the tank, and the back the player follows: the
      // outlet valve, the ladder to the hatch, tail lamps and the bumper.
      tank(2.14f, 0.35f, {0, 2.15f, -2.2f}, kStripe), tank(2.14f, 0.35f, {0, 2.15f, 0.2f}, kStripe),
      tank(0.32f, 0.35f, {0, 1.45f, -3.62f}, steel),
      box({0.06f, 1.9f, 0.06f}, {-0.28f, 2.35f, -3.6f}, kFrame),
      box({0.06f, 1.9f, 0.06f}, {0.28f, 2.35f, -3.6f}, kFrame),
      box({0.56f, 0.05f, 0.05f}, {0, 1.75f, -3.6f}, kFrame),
      box({0.56f, 0.05f, 0.05f}, {0, 2.15f, -3.6f}, kFrame),
      box({0.56f, 0.05f, 0.05f}, {0, 2.55f, -3.6f}, kFrame),
      box({0.56f, 0.05f, 0.05f}, {0, 2.95f, -3.6f}, kFrame),
      box({0.3f, 0.18f, 0.05f}, {-0.9f, 0.95f, -4.02f}, tailLamp),
      box({0.3f, 0.18f, 0.05f}, {0.9f, 0.95f, -4.02f}, tailLamp),
      box({2.3f, 0.15f, 0.12f}, {0, 0.6f, -3.98f}, steel)};
  // Chassis, cab and tank, the round tank being boxed by its diameter. Ladder, valve and lamps are
  // drawn only.
  s.colliders = {box({2.3f, 0.4f, 7.6f}, {0, 0.85f, -0.2f}, {}),
                 box({2.4f, 2.1f, 2.0f}, {0, 2.05f, 2.7f}, {}),
                 box({2.1f, 2.1f, 5.0f}, {0, 2.15f, -1.0f}, {})};
  return s;
}

// The cab is open: four posts from y 2.0 to 3.2 carry the roof, whose underside is at 3.2. The
// mudguards' undersides are at y 1.64, just clear of the rear wheels, which reach 1.6 with their
// 0.8 radius.
Shape tractorShape(Color paint) {
  Shape s;
  s.parts = {box({1.1f, 0.9f, 2.2f}, {0, 1.3f, 0.9f}, paint),
             box({1.3f, 0.3f, 3.2f}, {0, 0.75f, 0.3f}, kFrame),
             box({1.5f, 0.9f, 1.4f}, {0, 1.55f, -0.6f}, paint),
             box({1.5f, 1.2f, 0.06f}, {0, 2.6f, 0.1f}, cabGlass),
             box({1.6f, 0.1f, 1.6f}, {0, 3.25f, -0.6f}, plantWhite),
             box({0.08f, 1.2f, 0.08f}, {-0.72f, 2.6f, -1.3f}, kFrame),
             box({0.08f, 1.2f, 0.08f}, {0.72f, 2.6f, -1.3f}, kFrame),
             box({0.08f, 1.2f, 0.08f}, {-0.72f, 2.6f, 0.1f}, kFrame),
             box({0.08f, 1.2f, 0.08f}, {0.72f, 2.6f, 0.1f}, kFrame),
             box({0.5f, 0.12f, 1.7f}, {-1.0f, 1.7f, -0.8f}, paint),
             box({0.5f, 0.12f, 1.7f}, {1.0f, 1.7f, -0.8f}, paint),
             tank(0.12f, 0.7f, {0.4f, 2.2f, 1.4f}, kFrame),
             box({0.25f, 0.18f, 0.05f}, {-0.35f, 1.4f, 2.02f}, headLamp),
             box({0.25f, 0.18f, 0.05f}, {0.35f, 1.4f, 2.02f}, headLamp),
             box({0.2f, 0.14f, 0.05f}, {-0.55f, 1.75f, -1.33f}, tailLamp),
             box({0.2f, 0.14f, 0.05f}, {0.55f, 1.75f, -1.33f}, tailLamp),
             box({0.3f, 0.15f, 0.4f}, {0, 0.75f, -1.45f}, kFrame)};
  // One box for the hull and one for the cab. The mudguards reach x 1.25, beyond both boxes, and
  // touch nothing.
  s.colliders = {box({1.3f, 1.2f, 3.3f}, {0, 1.25f, 0.35f}, {}),
                 box({1.6f, 1.3f, 1.5f}, {0, 2.6f, -0.6f}, {})};
  return s;
}

// The side windows are one glass box 1.82 wide through a cab 1.8 wide, so 0.01 shows on each side.
// The load bed is open, walled by two side boards and a tailgate.
Shape pickupShape(Color paint) {
  Shape s;
  s.parts = {box({1.9f, 0.65f, 5.2f}, {0, 0.85f, 0}, paint),
             box({1.8f, 0.85f, 2.0f}, {0, 1.6f, 0.35f}, paint),
             box({1.7f, 0.6f, 0.06f}, {0, 1.65f, 1.36f}, cabGlass),
             box({1.82f, 0.5f, 1.6f}, {0, 1.7f, 0.35f}, cabGlass),
             box({1.9f, 0.45f, 0.08f}, {0, 1.4f, -2.56f}, paint),
             box({0.08f, 0.45f, 2.0f}, {-0.91f, 1.4f, -1.55f}, paint),
             box({0.08f, 0.45f, 2.0f}, {0.91f, 1.4f, -1.55f}, paint),
             box({0.35f, 0.15f, 0.05f}, {-0.65f, 1.0f, 2.62f}, headLamp),
             box({0.35f, 0.15f, 0.05f}, {0.65f, 1.0f, 2.62f}, headLamp),
             box({1.95f, 0.2f, 0.15f}, {0, 0.6f, 2.6f}, steel),
             box({0.15f, 0.3f, 0.05f}, {-0.85f, 1.3f, -2.62f}, tailLamp),
             box({0.15f, 0.3f, 0.05f}, {0.85f, 1.3f, -2.62f}, tailLamp),
             box({0.5f, 0.15f, 0.03f}, {0, 1.0f, -2.61f}, plantWhite),
             box({1.95f, 0.2f, 0.15f}, {0, 0.6f, -2.6f}, steel)};
  // The lower box ends at y 1.2, so the bed's walls above it are drawn but do not collide.
  s.colliders = {box({1.9f, 0.7f, 5.2f}, {0, 0.85f, 0}, {}),
                 box({1.8f, 0.9f, 2.0f}, {0, 1.6f, 0.35f}, {})};
  return s;
}

// The painted band is 0.02 larger than the white box in width and length, which keeps its faces
// just outside the box's own.
Shape deliveryTruckShape(Color paint) {
  Shape s;
  s.parts = {box({2.1f, 0.35f, 6.2f}, {0, 0.8f, 0}, kFrame),
             box({2.2f, 2.0f, 1.8f}, {0, 1.9f, 2.2f}, paint),
             box({2.0f, 0.75f, 0.06f}, {0, 2.3f, 3.11f}, cabGlass),
             box({2.4f, 2.5f, 4.2f}, {0, 2.25f, -0.9f}, plantWhite),
             box({2.42f, 0.35f, 4.22f}, {0, 1.2f, -0.9f}, paint),
             box({0.3f, 0.18f, 0.05f}, {-0.8f, 1.25f, 3.11f}, headLamp),
             box({0.3f, 0.18f, 0.05f}, {0.8f, 1.25f, 3.11f}, headLamp),
             // The box's back doors, their handle, tail lamps and the bumper.
             box({0.04f, 2.3f, 0.03f}, {0, 2.3f, -3.01f}, kFrame),
             box({0.05f, 0.5f, 0.05f}, {0.18f, 2.0f, -3.02f}, steel),
             box({0.2f, 0.3f, 0.05f}, {-1.0f, 1.0f, -3.12f}, tailLamp),
             box({0.2f, 0.3f, 0.05f}, {1.0f, 1.0f, -3.12f}, tailLamp),
             box({2.2f, 0.18f, 0.15f}, {0, 0.7f, -3.1f}, steel)};
  s.colliders = {box({2.1f, 0.4f, 6.2f}, {0, 0.8f, 0}, {}),
                 box({2.2f, 2.0f, 1.8f}, {0, 1.9f, 2.2f}, {}),
                 box({2.4f, 2.5f, 4.2f}, {0, 2.25f, -0.9f}, {})};
  return s;
}

Shape shapeOf(VehicleModel model, Color paint) {
  switch (model) {
    case VehicleModel::MilkTanker:
      return milkTankerShape(paint);
    case VehicleModel::Tractor:
      return tractorShape(paint);
    case VehicleModel::Pickup:
      return pickupShape(paint);
    case VehicleModel::DeliveryTruck:
      return deliveryTruckShape(paint);
  }
  // Reached only by a value outside the enum; the empty shape gives a vehicle with no body parts
  // and no colliders.
  return {};
}

// Colours go into the geometry itself, so a whole body is one mesh drawn with one plain material.
std::shared_ptr<Mesh> bodyMesh(const Shape& shape) {
  Mesh mesh;
  for (const Part& p : shape.parts) {
    if (p.kind == Part::Kind::Box) {
      MeshBuilder::append(mesh, MeshBuilder::box(p.size, p.color), Mat4::translation(p.center));
    } else {
      // The builder's cylinders stand along y: lay them along z.
      MeshBuilder::append(mesh, MeshBuilder::cylinder(p.size.x * 0.5f, p.size.z, 14, p.color),
                          Mat4::trs(p.center, Quat::euler(90, 0, 0), Vec3::one()));
    }
  }
  mesh.changed();
  return std::make_shared<Mesh>(std::move(mesh));
}

// A tyre with its hub, its axle along x.
std::shared_ptr<Mesh> wheelMesh(float radius) {
  // A 0.52 radius gives a tyre 0.364 wide.
  float width = radius * 0.7f;
  Mesh mesh;
  // A quarter turn about z lays the builder's upright cylinder along x.
  Quat axle = Quat::euler(0, 0, 90);
  MeshBuilder::append(mesh, MeshBuilder::cylinder(radius, width, 14, tyre),
                      Mat4::trs({}, axle, Vec3::one()));
  // The hub is 0.04 wider than the tyre, so it shows 0.02 on each side; at the same width or less
  // it would be lost in the tyre.
  MeshBuilder::append(mesh, MeshBuilder::cylinder(radius * 0.55f, width + 0.04f, 8, steel),
                      Mat4::trs({}, axle, Vec3::one()));
  mesh.changed();
  return std::make_shared<Mesh>(std::move(mesh));
}

// The wheels keep the order of the spec's wheel list, since buildVehicle picks both by the same
// index.
struct ModelMeshes {
  std::shared_ptr<Mesh> body;
  std::vector<std::shared_ptr<Mesh>> wheels;
};

// Meshes are made once per model and shared by every copy of it.
const ModelMeshes& meshesOf(VehicleModel model) {
  // One slot for each VehicleModel, indexed by its value: a fifth model needs a larger array. The
  // meshes stay for the run, so the returned reference remains good.
  static std::array<std::unique_ptr<ModelMeshes>, 4> made;
  auto& slot = made[static_cast<size_t>(model)];
  if (!slot) {
    const VehicleModelSpec& sheet = vehicleSpec(model);
    slot = std::make_unique<ModelMeshes>();
    slot->body = bodyMesh(shapeOf(model, sheet.paint));
    for (const auto& w : sheet.wheels) slot->wheels.push_back(wheelMesh(w.radius));
  }
  return *slot;
}

// One material serves every body and wheel, so a change to it shows on all vehicles.
std::shared_ptr<Material> paintMaterial() {
  static auto material = Material::make();
  return material;
}

// Wheels come front left, front right, then each rear axle left and right.
std::string wheelName(size_t index) {
  // The milk tanker's third axle goes past the table: indices 4 and 5 become "WheelR4" and
  // "WheelR5".
  static const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  return index < 4 ? names[index] : "WheelR" + std::to_string(index);
}

}  // namespace

SceneObject& buildVehicle(World& world, VehicleModel model, SceneObject* parent) {
  const VehicleModelSpec& sheet = vehicleSpec(model);
  const ModelMeshes& meshes = meshesOf(model);
  SceneObject& root = world.createObject(sheet.name, parent);
  root.setTag("Player");
  int layer = layerNamed("Vehicle");
  // A negative number means there is no such layer, and the root then keeps the one it has.
  if (layer >= 0) root.setLayer(layer);

  root.addBehaviour<RigidBody>(sheet.tuning.mass);
  // The loop holds a member of a temporary, which keeps the whole Shape alive until the loop ends.
  for (const Part& c : shapeOf(model, sheet.paint).colliders)
    root.addBehaviour<BoxCollider>(c.size, c.center);
  SceneObject& body = world.createObject("Body", &root);
  body.addBehaviour<MeshRenderer>(meshes.body, paintMaterial());

  auto& controller = root.addBehaviour<VehicleController>();
  controller.tuning = sheet.tuning;
  for (size_t i = 0; i < sheet.wheels.size(); ++i) {
    const WheelSpot& w = sheet.wheels[i];
    SceneObject& wheel = world.createObject(wheelName(i), &root);
    wheel.transform().setLocalPosition(w.position);
    wheel.addBehaviour<MeshRenderer>(meshes.wheels[i], paintMaterial());
    // The controller gets the wheel object and its rest position, the same point the wheel was
    // just placed at.
    controller.wheels.push_back({&wheel, w.position, w.radius, w.steered, w.driven, w.handbrake});
  }

  // The level points it at the goal the vehicle drives to.
  root.addBehaviour<MinimapItem>();

  auto& source = root.addBehaviour<AudioSource>();
  source.clip = gameSound("EngineLoop");
  source.loop = true;
  source.playOnStart = true;
  auto& engine = root.addBehaviour<EngineSound>();
  engine.source = &source;
  // The note follows the revs: EngineSound takes a speed and maps it through a square root.
  engine.speed = [&controller, top = engine.topSpeed] {
    return controller.revs() * controller.revs() * top;
  };
  return root;
}

}  // namespace dv
