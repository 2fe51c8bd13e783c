// The rig's moves away from its plain follow place: the orbit, the occlusion pull-in, the
// collision jolt and the auto-focus of the follow distance.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_handler.h"
#include "engine/vehicle/bounds_extent.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/camera/vehicle_camera.h"

namespace dv::game {

namespace {

// Climbs the parent chain, so root itself and anything nested under it count; a null o gives
// false.
bool isSelfOrBelow(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

// Eases orbitRotation towards the current angles, and zeroes both angles once they have been still
// for about two seconds and the speed is at least 25 km/h.
void VehicleCamera::ORBIT() {
  float dt = Time::frame;
  // Clamped before the change test below, so pushing past a limit does not count as movement.
  orbitY = std::clamp(orbitY, minOrbitY, maxOrbitY);
  // One wrap step per call: a value beyond 720 takes several frames to come back.
  if (orbitX < -360) orbitX += 360;
  if (orbitX > 360) orbitX -= 360;
  orbitRotation = nlerp(orbitRotation, Quat::euler(orbitY, orbitX, 0), orbitSmooth * dt);
  // A change of orbitX alone still runs through the countdown below, so a change on either axis
  // leaves 2 - dt this frame.
  if (oldOrbitX != orbitX) {
    oldOrbitX = orbitX;
    orbitResetTimer = 2;
  }
  if (oldOrbitY != orbitY) {
    oldOrbitY = orbitY;
    orbitResetTimer = 2 - dt;
  } else if (orbitResetTimer > 0) {
    orbitResetTimer -= dt;
  }
  if (playerSpeed >= 25 && orbitResetTimer <= 0) {
    orbitX = 0;
    orbitY = 0;
  }
}

void VehicleCamera::OnDrag(const PointerEvent& pointerData) {
  // Screen deltas grow downwards; dragging upwards lowers orbitY.
  float dx = pointerData.delta.x;
  float dyUp = -pointerData.delta.y;
  // At the default speed of 50, a delta of 100 turns the orbit by 5 degrees.
  orbitX += dx * orbitXSpeed / 1000;
  orbitY -= dyUp * orbitYSpeed / 1000;
  orbitResetTimer = 0;
}

// Judges only the nearest hit: a trigger or a part of the vehicle there makes the result false,
// whatever stands behind it. point and normal are written only when the result is true.
bool VehicleCamera::nearestHitBlocks(Vec3 targetFollow, LayerMask mask, Vec3& point, Vec3& normal) {
  RaycastHit hit;
  if (!world().service<PhysicsWorld>().linecast(targetFollow, transform().position(), mask, hit,
                                                TriggerHits::Report))
    return false;
  if (hit.isTrigger) return false;
  if (playerCar && isSelfOrBelow(hit.object, playerCar->object())) return false;
  point = hit.point;
  normal = hit.normal;
  return true;
}

void VehicleCamera::OccludeRay(Vec3 targetFollow) {
  Vec3 point, normal;
  if (nearestHitBlocks(targetFollow, occlusionLayerMask, point, normal))
    transform().setPosition(point + normal * 0.2f);
}

bool VehicleCamera::Occluding(Vec3 targetFollow) {
  // The vehicle layer is left out of the cast itself, so nothing on that layer can block;
  // occlusionLayerMask plays no part here.
  LayerMask vehicles = layerBit(layerNamed(settings().vehicleLayer));
  Vec3 point, normal;
  return nearestHitBlocks(targetFollow, kAllLayers & ~vehicles, point, normal);
}

void VehicleCamera::Collision(const dv::Collision& collision) {
  if (!enabled() || !isRendering || cameraMode != CameraMode::TPS) return;
  if (collision.contacts.empty()) return;
  Vec3 v = collision.relativeVelocity;
  Vec3 u = transform().up();
  Vec3 nrm = collision.contacts.front().normal;
  // A contact whose normal lies along the rig's up axis (the ground) counts for nothing.
  v = v * (1 - std::fabs(dot(u, nrm)));
  float d = std::fabs(dot(nrm, v.normalized()));
  // The product is the speed along the contact normal, so a glancing scrape can be dropped even at
  // high speed.
  if (v.length() * d < 5) return;
  // With v at (0, 0, 15) in the rig's axes, cv.z is 0.5: the offset moves by -2.5 along z and the
  // pitch is -5 degrees. The offset adds to what is left of an earlier jolt, while the rotation
  // replaces it.
  Vec3 cv = transform().inverseTransformDirection(v) / 30;
  collisionPos = collisionPos - cv * 5;
  // The forward component pitches, the vertical one yaws and the sideways one rolls.
  collisionRot = Quat::euler(-10 * cv.z, -10 * cv.y, -10 * cv.x);
  if (thisCam)
    targetFieldOfView =
        thisCam->fieldOfView - std::clamp(collision.relativeVelocity.length(), 0.0f, 15.0f);
  index = std::clamp(d * v.length() * 50, 0.0f, 10.0f);
}

VehicleCamera::AutoFocusRun::AutoFocusRun(VehicleCamera& camera,
                                          std::array<SceneObject*, 3> objects, bool vehicle)
    : owner(camera), bounds(objects), measuresVehicle(vehicle) {
  // The rig keeps this raw address, so the run must not be copied or moved while listed, and the
  // rig must outlive it.
  owner.focusRuns_.push_back(this);
}

VehicleCamera::AutoFocusRun::~AutoFocusRun() {
  std::erase(owner.focusRuns_, this);
}

Sequence VehicleCamera::AutoFocus() {
  return runAutoFocus({}, true);
}

Sequence VehicleCamera::AutoFocus(SceneObject* bounds) {
  return runAutoFocus({bounds, nullptr, nullptr}, false);
}

Sequence VehicleCamera::AutoFocus(SceneObject* bounds1, SceneObject* bounds2) {
  return runAutoFocus({bounds1, bounds2, nullptr}, false);
}

Sequence VehicleCamera::AutoFocus(SceneObject* bounds1, SceneObject* bounds2,
                                  SceneObject* bounds3) {
  return runAutoFocus({bounds1, bounds2, bounds3}, false);
}

Sequence VehicleCamera::runAutoFocus(std::array<SceneObject*, 3> objects, bool vehicle) {
  // The run lives in this sequence; the rig clears its objects if they go meanwhile.
  AutoFocusRun run(*this, objects, vehicle);
  do {
    // Tested on every pass, because the vehicle can go while the sequence is suspended.
    if (run.measuresVehicle && !playerCar) co_return;
    float dt = Time::frame;
    run.timer -= dt;
    float S = 0;
    if (run.measuresVehicle) {
      S = boundsExtent(playerCar->object());
    } else {
      for (SceneObject* o : run.bounds)
        if (o) S += boundsExtent(*o);
    }
    // With S at 2 the targets are 5.5 and 1.2. Steps of dt over five seconds close about 99% of
    // the gap.
    TPSDistance = lerp(TPSDistance, 2.75f * S, dt);
    TPSHeight = lerp(TPSHeight, 0.6f * S, dt);
    co_await nextFrame();
  } while (run.timer > 0);
}

}  // namespace dv::game
