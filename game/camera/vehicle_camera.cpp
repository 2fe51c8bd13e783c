/*
 * Drives a chase camera in two passes over a frame. The first pass checks the target, reads look
 * input and smooths the vehicle's speed and the lens angle. The late pass places the rig behind
 * the vehicle, aims it and fades out collision offsets. Both mode-specific placement steps end in
 * the same shared aiming step, which also sets the field of view that the next frame's first pass
 * eases towards. Following needs both a vehicle and its rigid body; until they are present, the
 * first pass keeps retrying the set-up and the late pass does nothing.
 */
#include "game/camera/vehicle_camera.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/saturate.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/camera/vehicle_camera_watch.h"

namespace dv::game {

namespace {

using Scheme = dv::VehicleSettings::InputScheme;

// Registration is a side effect of initialising this constant, so it happens during static
// initialisation without a call from elsewhere.
const bool registered = [] {
  InspectorRegistry::global().registerType<VehicleCamera>("VehicleCamera");
  return true;
}();

// A rotation shows on the console as its Euler angles in degrees.
void rotationField(Inspector& in, std::string_view name, Quat& q) {
  // Both lambdas hold q by reference, so the rotation must outlive the inspector's use of them.
  in.computed(
      name, [&q] { return Value::vector(q.eulerAngles()); },
      [&q](const Value& v) {
        // A value of another kind is refused and leaves the rotation unchanged.
        if (v.kind != Value::Kind::Vec3) return false;
        q = Quat::euler(v.v);
        return true;
      });
}

}  // namespace

CameraSpawnedEvent VehicleCamera::OnCameraSpawned;

void VehicleCamera::onCreate() {
  thisCam = object().getInChildren<Camera>();
  world().service<VehicleCameraWatch>().add(*this);
}

// Undoes the registration made in onCreate, so the watch's list does not keep a pointer to a dead
// rig.
void VehicleCamera::onDestroyed() {
  if (auto* watch = world().findService<VehicleCameraWatch>()) watch->remove(*this);
}

void VehicleCamera::onEnabled() {
  if (OnCameraSpawned.hasHandlers()) OnCameraSpawned.raise(object());
  // The handler captures this, so the token is kept for onDisabled to end the subscription before
  // the rig can go away.
  collisionSubscription_ = VehicleController::playerCollision.subscribe(
      [this](VehicleController& vehicle, const dv::Collision& collision) {
        OnPlayerVehicleCollision(vehicle, collision);
      });
}

void VehicleCamera::onDisabled() {
  VehicleController::playerCollision.unsubscribe(collisionSubscription_);
  collisionSubscription_ = 0;
}

// Components are matched by the object that owns them. Clearing them here matters because
// hasTarget() dereferences the raw pointers and can only catch an object that is marked destroyed
// but not yet freed. Running auto-focus measurements lose their reference to the object too.
void VehicleCamera::objectGone(SceneObject& o) {
  if (playerCar && &playerCar->object() == &o) playerCar = nullptr;
  if (playerRigid && &playerRigid->object() == &o) playerRigid = nullptr;
  if (thisCam && &thisCam->object() == &o) thisCam = nullptr;
  if (pivot == &o) pivot = nullptr;
  for (auto* run : focusRuns_)
    for (auto*& b : run->bounds)
      if (b == &o) b = nullptr;
}

const dv::VehicleSettings& VehicleCamera::settings() {
  // The member VehicleSettings hides the class of the same name inside this class, which is why
  // the type is written with dv:: here.
  if (!VehicleSettings) VehicleSettings = &dv::VehicleSettings::instance();
  return *VehicleSettings;
}

bool VehicleCamera::hasTarget() const {
  return playerCar && !playerCar->object().destroyed() && playerRigid &&
         !playerRigid->object().destroyed();
}

// Completes a target from playerCar alone, so it also serves when that public field was set
// directly: onFrame calls it while the body is still missing. With no live vehicle it returns
// before touching the rig.
void VehicleCamera::GetTarget() {
  if (!playerCar || playerCar->object().destroyed()) return;
  if (TPSAutoFocus) startSequence(AutoFocus());
  playerRigid = playerCar->object().get<RigidBody>();
  ResetCamera();
}

// A null player, or one without a vehicle controller, leaves playerCar null. GetTarget() then
// returns early, and hasTarget() stays false even if playerRigid still holds the earlier body.
void VehicleCamera::SetTarget(SceneObject* player) {
  playerCar = player ? player->get<VehicleController>() : nullptr;
  GetTarget();
}

void VehicleCamera::RemoveTarget() {
  object().setParent(nullptr, true);
  playerCar = nullptr;
  playerRigid = nullptr;
}

// Clears the leftover tilt, jolt and orbit of an earlier target. The lens is not snapped: only the
// wanted angle is set, and onFrame eases the camera to it.
void VehicleCamera::ResetCamera() {
  TPSTiltAngle = 0;
  collisionPos = Vec3::zero();
  collisionRot = Quat::identity();
  if (thisCam) {
    thisCam->transform().setLocalPosition(Vec3::zero());
    thisCam->transform().setLocalRotation(Quat::identity());
  }
  if (pivot) {
    pivot->transform().setLocalPosition(collisionPos);
    pivot->transform().setLocalRotation(collisionRot);
  }
  orbitX = 0;
  orbitY = 0;
  if (thisCam) thisCam->projection = Camera::Projection::Perspective;
  if (cameraMode == CameraMode::TPS || cameraMode == CameraMode::TpsFixed) {
    object().setParent(nullptr, true);
    orbitX = 0;
    orbitY = 0;
    targetFieldOfView = TPSMinimumFOV;
  }
}

void VehicleCamera::ChangeCamera() {
  // The count is a public field, so the saturating add keeps even the largest int from overflowing
  // before the wrap. From 0, the first call gives 1 and selects TpsFixed, the next four give 2 to
  // 5 and leave the mode alone, and the sixth reaches 6, wraps to 0 and selects TPS.
  cameraSwitchCount = saturatingAdd(cameraSwitchCount, 1);
  if (cameraSwitchCount >= 6) cameraSwitchCount = 0;
  if (cameraSwitchCount == 0) cameraMode = CameraMode::TPS;
  if (cameraSwitchCount == 1) cameraMode = CameraMode::TpsFixed;
}

void VehicleCamera::DragCamera(bool IsActive) {
  oldOrbitX = 0;
  oldOrbitY = 0;
  currentRotation = Quat::identity();
  wantedRotation = Quat::identity();
  if (IsActive) {
    cameraMode = CameraMode::TPS;
  } else {
    // Makes the next afterFrame() in TpsFixed zero the orbit angles and start again from the
    // world's forward direction.
    IsSet = false;
    cameraMode = CameraMode::TpsFixed;
  }
}

void VehicleCamera::onFrame() {
  SceneObject* camObject = thisCam ? &thisCam->object() : nullptr;
  // Switches off just the camera's object. afterFrame() does not test this flag, so the rig goes
  // on following, with the smoothed speed held at its last value.
  if (!isRendering) {
    if (camObject && camObject->activeInScene()) camObject->setActive(false);
    return;
  }
  if (camObject && !camObject->activeInScene()) camObject->setActive(true);
  if (!hasTarget()) {
    GetTarget();
    return;
  }
  Inputs();
  float dt = Time::frame;
  // Moves a share of the remaining gap: at 60 frames a second 5 * dt is about 0.083, so roughly 8%
  // of the difference is closed in a frame.
  playerSpeed = lerp(playerSpeed, playerCar->speed(), 5 * dt);
  // Turned into the vehicle's own axes so that x is the sideways speed, which tiltFromSideSpeed()
  // needs.
  playerVelocity = playerCar->transform().inverseTransformDirection(playerRigid->velocity());
  if (index > 0) index -= 5 * dt;
  if (thisCam) thisCam->fieldOfView = lerp(thisCam->fieldOfView, targetFieldOfView, 5 * dt);
}

void VehicleCamera::Inputs() {
  const auto& s = settings();
  Input& input = world().service<Input>();
  // With the default speeds, a mouse axis reading of 1 turns the orbit by 50 * 0.02 = 1 degree in
  // a frame, and a gamepad reading of 1 by 0.5. In mode TPS afterFrame() zeroes these angles
  // again, so looking around has its effect in TpsFixed.
  switch (s.inputScheme) {
    case Scheme::Keyboard:
      orbitX += input.axis(s.mouseLookXAxis) * orbitXSpeed * 0.02f;
      orbitY -= input.axis(s.mouseLookYAxis) * orbitYSpeed * 0.02f;
      break;
    case Scheme::Gamepad:
      if (input.buttonDown(s.gamepadChangeCameraButton)) ChangeCamera();
      orbitX += input.axis(s.gamepadLookXAxis) * orbitXSpeed * 0.01f;
      orbitY -= input.axis(s.gamepadLookYAxis) * orbitYSpeed * 0.01f;
      break;
    default:  // mobile and custom schemes have no look input
      break;
  }
}

void VehicleCamera::afterFrame() {
  if (!hasTarget() || !playerCar->object().activeSelf()) return;
  // The method names run opposite to the modes: TpsFixed is placed by TPS(), which holds a world
  // direction, and mode TPS by TPS_Fixed(), which turns with the vehicle.
  switch (cameraMode) {
    case CameraMode::TpsFixed:
      if (!IsSet) {
        oldOrbitX = oldOrbitY = orbitX = orbitY = 0;
        currentRotation = wantedRotation = Quat::identity();
        IsSet = true;
      }
      TPS();
      if (useOrbitInTPSCameraMode) ORBIT();
      break;
    case CameraMode::TPS:
      orbitX = orbitY = oldOrbitX = oldOrbitY = 0;
      TPS_Fixed();
      break;
  }
}

// At vx = 5 m/s the lerp goes a tenth of the way to -15, giving -1.5, and the multiplier of 2
// makes it -3 degrees; followTail() negates it into a roll of +3.
float VehicleCamera::tiltFromSideSpeed() const {
  float vx = playerVelocity.x;
  return lerp(0, TPSTiltMaximum * std::clamp(-vx, -1.0f, 1.0f), std::fabs(vx) / 50) *
         TPSTiltMultiplier;
}

// Draws the rig closer with speed: 50 km/h gives 0.875, so the default 6 m becomes 5.25 m, and 100
// km/h gives 0.75, or 4.5 m.
float VehicleCamera::speedFactor() const {
  return lerp(1, 0.75f, playerRigid->speed() * 3.6f / 100);
}

void VehicleCamera::TPS_Fixed() {
  const Transform& car = playerCar->transform();
  Vec3 C = car.position();
  Quat R = car.rotation();
  int drive = playerCar->direction();
  if (lastDirection != drive) {
    direction = drive;
    orbitX = 0;
    orbitY = 0;
  }
  lastDirection = drive;
  // In reverse and neutral the wanted heading faces the vehicle's front.
  wantedRotation = R * Quat::angleAxis(direction == 1 ? 0 : 180, Vec3::up());
  const auto& s = settings();
  Input& input = world().service<Input>();
  bool lookBack = (s.inputScheme == Scheme::Keyboard && input.key(s.lookBackKey)) ||
                  (s.inputScheme == Scheme::Gamepad && input.button(s.gamepadLookBackButton));
  // Adds a half turn to the heading chosen above. In reverse the two half turns cancel, so looking
  // back then shows the view along the vehicle's front.
  if (lookBack) wantedRotation = wantedRotation * Quat::angleAxis(180, Vec3::up());
  float dt = Time::frame;
  // Early in the run the heading snaps into place instead of swinging round from its starting
  // value. After that the exponential form eases at the same pace whatever the frame rate.
  if (Time::game > 1)
    currentRotation =
        nlerp(currentRotation, wantedRotation, 1 - std::exp(-TPSRotationDamping * dt));
  else
    currentRotation = wantedRotation;
  TPSTiltAngle = tiltFromSideSpeed();
  float k = speedFactor();
  transform().setPosition(C -
                          (currentRotation * orbitRotation * Vec3::forward()) * (TPSDistance * k) +
                          Vec3::up() * (TPSHeight * k));
  followTail(C, R);
}

// Leaves currentRotation alone, so the vehicle's turning does not swing the rig. TPSHeight is not
// applied here either.
void VehicleCamera::TPS() {
  const Transform& car = playerCar->transform();
  Vec3 C = car.position();
  lastDirection = playerCar->direction();
  TPSTiltAngle = tiltFromSideSpeed();
  float k = speedFactor();
  transform().setPosition(C -
                          (currentRotation * orbitRotation * Vec3::forward()) * (TPSDistance * k));
  followTail(C, car.rotation());
}

void VehicleCamera::followTail(Vec3 C, const Quat& R) {
  Transform& rig = transform();
  Vec3 F = R * Vec3::forward();
  SceneObject* wheel = playerCar->frontLeftWheel();
  // Without a front left wheel the aim falls back to the vehicle's origin.
  float ahead = wheel ? distance(C, wheel->transform().position()) : 0;
  rig.lookAt(C + F * ahead, Vec3::up());
  // Shifting after lookAt() moves the view without changing its direction, and doing it before the
  // pitch and roll below keeps the offsets on the axes of the plain aim.
  rig.setPosition(rig.position() + rig.right() * TPSOffsetX + rig.up() * TPSOffsetY);
  // The clamp limits the tilt, which the multiplier can push past the maximum; TPSYawAngle is
  // added afterwards and is not limited by it.
  float roll = std::clamp(-TPSTiltAngle, -TPSTiltMaximum, TPSTiltMaximum) + TPSYawAngle;
  rig.setRotation(rig.rotation() *
                  Quat::euler(TPSPitchAngle * lerp(1, 0.75f, playerSpeed / 100), 0, roll));
  float dt = Time::frame;
  // The jolt fades in two stages: the offset decays towards zero while the pivot chases it at
  // twice the rate, which softens the kick. Clamping the step keeps a long frame from
  // overshooting; a dt of 0.25 would otherwise give 1.25.
  collisionPos = collisionPos + (Vec3::zero() - collisionPos) * clamp01(5 * dt);
  if (dt != 0) collisionRot = nlerp(collisionRot, Quat::identity(), 5 * dt);
  if (pivot) {
    Transform& p = pivot->transform();
    Vec3 at = p.localPosition();
    p.setLocalPosition(at + (collisionPos - at) * clamp01(10 * dt));
    p.setLocalRotation(nlerp(p.localRotation(), collisionRot, 10 * dt));
  }
  // The cosine is 1 when index is 0, so 5 degrees are added even without a collision: at 75 km/h
  // the result is 60 + 5 = 65. While index runs down after a jolt, the term swings between +5 and
  // -5.
  targetFieldOfView =
      lerp(TPSMinimumFOV, TPSMaximumFOV, std::fabs(playerSpeed) / 150) + 5 * std::cos(index);
  if (useOcclusion) OccludeRay(C);
}

// The reporting vehicle is not compared with playerCar. Inside this class the plain name Collision
// means the method, hence dv::Collision for the type.
void VehicleCamera::OnPlayerVehicleCollision(VehicleController&, const dv::Collision& collision) {
  Collision(collision);
}

void VehicleCamera::inspect(Inspector& in) {
  in.computed("VehicleSettings", [this] {
    // Reads the cached pointer instead of calling settings(), so inspecting does not fill the
    // cache; the entry is empty until the first use.
    if (!VehicleSettings) return Value::none();
    Value v;
    v.kind = Value::Kind::Record;
    v.record = [settings = VehicleSettings](Inspector& fields) { settings->inspect(fields); };
    return v;
  });
  in.field("isRendering", isRendering);
  in.field("playerCar", playerCar);
  in.field("playerRigid", playerRigid);
  in.field("playerSpeed", playerSpeed);
  in.field("playerVelocity", playerVelocity);
  in.field("thisCam", thisCam);
  in.field("pivot", pivot);
  in.field("cameraMode", cameraMode);
  in.field("useOrbitInTPSCameraMode", useOrbitInTPSCameraMode);
  in.field("useOcclusion", useOcclusion);
  in.field("occlusionLayerMask", occlusionLayerMask);
  in.field("direction", direction);
  in.field("lastDirection", lastDirection);
  in.field("TPSDistance", TPSDistance);
  in.field("TPSHeight", TPSHeight);
  in.field("TPSRotationDamping", TPSRotationDamping);
  in.field("TPSTiltMaximum", TPSTiltMaximum);
  in.field("TPSTiltMultiplier", TPSTiltMultiplier);
  in.field("TPSTiltAngle", TPSTiltAngle);
  in.field("TPSYawAngle", TPSYawAngle);
  in.field("TPSPitchAngle", TPSPitchAngle);
  in.field("TPSOffsetX", TPSOffsetX);
  in.field("TPSOffsetY", TPSOffsetY);
  in.field("TPSAutoFocus", TPSAutoFocus);
  in.field("targetFieldOfView", targetFieldOfView);
  in.field("TPSMinimumFOV", TPSMinimumFOV);
  in.field("TPSMaximumFOV", TPSMaximumFOV);
  in.field("cameraSwitchCount", cameraSwitchCount);
  in.field("collisionPos", collisionPos);
  rotationField(in, "collisionRot", collisionRot);
  in.field("index", index);
  rotationField(in, "orbitRotation", orbitRotation);
  in.field("orbitX", orbitX);
  in.field("orbitY", orbitY);
  in.field("minOrbitY", minOrbitY);
  in.field("maxOrbitY", maxOrbitY);
  in.field("orbitXSpeed", orbitXSpeed);
  in.field("orbitYSpeed", orbitYSpeed);
  in.field("orbitSmooth", orbitSmooth);
  in.field("orbitResetTimer", orbitResetTimer);
  in.field("oldOrbitX", oldOrbitX);
  in.field("oldOrbitY", oldOrbitY);
  rotationField(in, "currentRotation", currentRotation);
  rotationField(in, "wantedRotation", wantedRotation);
  in.field("IsSet", IsSet);
}

}  // namespace dv::game
