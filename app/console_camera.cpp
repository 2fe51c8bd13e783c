#include "app/console_camera.h"

#include <algorithm>

#include "app/console.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/player_targets.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/render/render_bounds.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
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

// The level's controlled body and its guidance arrow, seen through the game's camera.
struct Followed {
  Camera* camera = nullptr;
  SceneObject* body = nullptr;
  SceneObject* arrow = nullptr;
};

Followed followedIn(World& world) {
  Followed f;
  f.camera = Camera::main(world);
  if (auto* targets = world.findBehaviour<PlayerTargets>()) {
    if (targets->body && targets->body->activeInScene()) f.body = targets->body;
    if (targets->guide && targets->guide->activeInScene()) f.arrow = targets->guide;
  }
  return f;
}

// The share of the screen's height that the body's box (in its own axes, the arrow riding on
// it left out) covers; 1 when part of it is behind the camera's near plane.
Value cover(const Followed& f) {
  if (!f.camera || !f.body) return Value::word("none");
  Vec3 lo, hi;
  if (!localRenderBounds(*f.body, lo, hi, f.arrow)) return Value::word("none");
  const Mat4 world = f.body->transform().worldMatrix();
  const float height = static_cast<float>(f.camera->targetHeight());
  float top = height, bottom = 0;
  for (int i = 0; i < 8; ++i) {
    Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 s = f.camera->worldToScreen(world.transformPoint(corner));
    if (s.z <= f.camera->nearClip) return Value::number(1);
    top = std::min(top, s.y);
    bottom = std::max(bottom, s.y);
  }
  top = std::max(top, 0.0f);
  bottom = std::min(bottom, height);
  return Value::number(bottom > top ? (bottom - top) / height : 0);
}

// The arrow's centre is in the picture, under no drawn UI element, and nothing solid stands
// between it and the camera.
Value arrowSeen(World& world, const Followed& f) {
  if (!f.camera || !f.arrow) return Value::boolean(false);
  Vec3 lo, hi;
  if (!renderBounds(*f.arrow, lo, hi)) return Value::boolean(false);
  const Vec3 centre = (lo + hi) * 0.5f;
  const Vec3 s = f.camera->worldToScreen(centre);
  const Rect frame = f.camera->pixelRect();
  if (s.z <= f.camera->nearClip || !frame.contains({s.x, s.y})) return Value::boolean(false);
  for (const auto& d : world.service<UiSystem>().drawnGraphics())
    if (d.graphic->color.a > 0.02f && d.rect.contains({s.x, s.y})) return Value::boolean(false);
  RaycastHit hit;
  CastFilter filter;
  filter.triggers = TriggerHits::Ignore;
  return Value::boolean(!world.service<PhysicsWorld>().linecast(f.camera->transform().position(),
                                                                centre, filter, hit));
}

// Metres from the game's camera down to the first solid surface under it; none when nothing is
// under it (it has gone below the ground).
Value heightAboveGround(World& world) {
  Camera* camera = Camera::main(world);
  if (!camera) return Value::word("none");
  const Vec3 from = camera->transform().position();
  RaycastHit hit;
  CastFilter filter;
  filter.triggers = TriggerHits::Ignore;
  if (!world.service<PhysicsWorld>().linecast(from, from - Vec3{0, 1000, 0}, filter, hit))
    return Value::word("none");
  return Value::number(hit.distance);
}

}  // namespace

void addCameraPaths(Console& console) {
  console.addPath(
      "camera", [](Console& c, std::string_view rest, std::string& error) -> std::optional<Field> {
        World* w = &c.world();
        if (rest == "cover") return Field{[w] { return cover(followedIn(*w)); }, {}};
        if (rest == "arrowSeen") return Field{[w] { return arrowSeen(*w, followedIn(*w)); }, {}};
        if (rest == "height") return Field{[w] { return heightAboveGround(*w); }, {}};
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
                       if (which == "behind")
                         return Value::boolean(dot(v.camera - v.vehicle, v.forward) < 0);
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
