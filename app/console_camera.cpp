#include "app/console_camera.h"

#include "app/console.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/vehicle_camera.h"

namespace dv {

namespace {

struct View {
  Vec3 camera;
  Vec3 vehicle;
  Vec3 forward;
  const game::VehicleCamera* rig = nullptr;
  const RigidBody* body = nullptr;
};

bool viewOf(World& world, View& out, std::string& error) {
  auto* rig = world.findBehaviour<game::VehicleCamera>();
  if (!rig || !rig->running() || !rig->playerCar) {
    error = "no vehicle camera following a vehicle";
    return false;
  }
  Camera* cam = rig->object().getInChildren<Camera>();
  if (!cam) {
    error = "the vehicle camera rig has no camera";
    return false;
  }
  SceneObject& v = rig->playerCar->object();
  out = {cam->transform().position(), v.transform().position(), v.transform().forward(), rig,
         rig->playerCar->body()};
  return true;
}

}  // namespace

void addCameraPaths(Console& console) {
  console.addPath("camera", [](Console& c, std::string_view rest,
                               std::string& error) -> std::optional<Field> {
    World* w = &c.world();
    if (rest != "behind" && rest != "distance" && rest != "clear") {
      error = "no path camera." + std::string(rest);
      return std::nullopt;
    }
    std::string which(rest);
    return Field{[w, which] {
                   View v;
                   std::string err;
                   if (!viewOf(*w, v, err)) return Value::word("none");
                   if (which == "distance") return Value::number(distance(v.camera, v.vehicle));
                   if (which == "behind") return Value::boolean(dot(v.camera - v.vehicle, v.forward) < 0);
                   // From a point above the vehicle's origin, which may sit on the ground.
                   RaycastHit hit;
                   CastFilter filter;
                   filter.mask = v.rig->occlusionLayerMask;
                   filter.triggers = TriggerHits::Ignore;
                   filter.ignore = v.body;
                   bool blocked = w->service<PhysicsWorld>().linecast(
                       v.vehicle + Vec3{0, 1.0f, 0}, v.camera, filter, hit);
                   return Value::boolean(!blocked);
                 },
                 {}};
  });
}

}  // namespace dv
