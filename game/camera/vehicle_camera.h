#pragma once

#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quat.h"
#include "engine/physics/layers.h"
#include "game/camera/camera_mode.h"
#include "game/camera/camera_spawned_event.h"

namespace dv {
class Camera;
class RigidBody;
class VehicleController;
struct Collision;
struct PointerEvent;
class VehicleSettings;
}  // namespace dv

namespace dv::game {

// The camera rig that follows the driven vehicle. After every frame's other work it stands
// behind the vehicle, aims just ahead of it, pitches down, rolls with the sideways speed,
// widens the field of view with speed and lays a hard collision's jolt on top. The rig is
// this object (placed by the follow step), a child `pivot` (the collision offsets) and the
// camera below the pivot.
class VehicleCamera : public Behaviour {
 public:
  // Raised with the rig's object each time a rig is enabled.
  static CameraSpawnedEvent OnCameraSpawned;

  bool isRendering = true;
  VehicleController* playerCar = nullptr;
  Camera* thisCam = nullptr;
  SceneObject* pivot = nullptr;
  CameraMode cameraMode = CameraMode::TPS;
  bool useOrbitInTPSCameraMode = true;
  bool useOcclusion = true;
  LayerMask occlusionLayerMask = kAllLayers;
  float TPSDistance = 6;         // m behind the vehicle at standstill
  float TPSHeight = 2;           // m above its origin at standstill (mode TPS)
  float TPSRotationDamping = 5;  // 1/s
  float TPSTiltMaximum = 15;     // degrees
  float TPSTiltMultiplier = 2;
  float TPSYawAngle = 0;    // degrees, added to the roll
  float TPSPitchAngle = 7;  // degrees down at standstill
  float TPSOffsetX = 0;     // m along the rig's right axis after aiming
  float TPSOffsetY = 0.5f;  // m along the rig's up axis after aiming
  bool TPSAutoFocus = true;
  float targetFieldOfView = 60;  // degrees
  float TPSMinimumFOV = 50;      // degrees at standstill
  float TPSMaximumFOV = 70;      // degrees at 150 km/h and above
  int cameraSwitchCount = 0;     // position in the six-step change-camera cycle
  float orbitX = 0;              // degrees
  float orbitY = 0;              // degrees
  float minOrbitY = -20;
  float maxOrbitY = 80;
  float orbitXSpeed = 50;
  float orbitYSpeed = 50;
  float orbitSmooth = 10;  // 1/s
  float oldOrbitY = 0;

  void SetTarget(SceneObject* player);
  void RemoveTarget();
  // Advances the six-step cycle: TpsFixed at the first step, TPS at the sixth.
  void ChangeCamera();
  void ChangeCamera(CameraMode mode) { cameraMode = mode; }
  void DragCamera(bool IsActive);
  void ToggleCamera(bool state) { isRendering = state; }
  // A drag of the HUD's look area turns the orbit.
  void OnDrag(const PointerEvent& pointerData);
  // True when a solid obstacle that is not part of the vehicle is the nearest thing on the
  // line from targetFollow to the rig.
  bool Occluding(Vec3 targetFollow);
  void Collision(const dv::Collision& collision);
  // Timed sequences that fit TPSDistance and TPSHeight to the measured size; the caller
  // starts them on the rig.
  Sequence AutoFocus();
  Sequence AutoFocus(SceneObject* bounds);
  Sequence AutoFocus(SceneObject* bounds1, SceneObject* bounds2);
  Sequence AutoFocus(SceneObject* bounds1, SceneObject* bounds2, SceneObject* bounds3);

  void onCreate() override;
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;
  void afterFrame() override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

  // Drops every reference to an object that is going (called by the destruction watch).
  void objectGone(SceneObject& object);

 private:
  // One running auto-focus: the objects it measures (none: the vehicle), owned by its sequence.
  struct AutoFocusRun {
    VehicleCamera& owner;
    std::array<SceneObject*, 3> bounds{};
    bool measuresVehicle = false;
    float timer = 5;
    AutoFocusRun(VehicleCamera& camera, std::array<SceneObject*, 3> objects, bool vehicle);
    ~AutoFocusRun();
  };

  void GetTarget();
  void ResetCamera();
  void Inputs();
  void TPS_Fixed();
  void TPS();
  void followTail(Vec3 C, const Quat& R);
  void ORBIT();
  void OccludeRay(Vec3 targetFollow);
  bool nearestHitBlocks(Vec3 targetFollow, LayerMask mask, Vec3& point, Vec3& normal);
  void OnPlayerVehicleCollision(VehicleController& vehicle, const dv::Collision& collision);
  Sequence runAutoFocus(std::array<SceneObject*, 3> objects, bool vehicle);
  const dv::VehicleSettings& settings();
  bool hasTarget() const;
  float tiltFromSideSpeed() const;
  float speedFactor() const;

  dv::VehicleSettings* VehicleSettings = nullptr;  // the package's, cached on first use
  RigidBody* playerRigid = nullptr;
  float playerSpeed = 0;  // km/h, smoothed
  Vec3 playerVelocity;    // m/s in the vehicle's own axes
  int direction = 1;
  int lastDirection = 1;
  float TPSTiltAngle = 0;  // degrees
  Vec3 collisionPos;
  Quat collisionRot;
  float index = 0;  // radians: phase of the field-of-view wobble after a collision
  Quat orbitRotation;
  float orbitResetTimer = 0;  // s
  float oldOrbitX = 0;
  Quat currentRotation;
  Quat wantedRotation;
  bool IsSet = false;

  int collisionSubscription_ = 0;
  std::vector<AutoFocusRun*> focusRuns_;
};

}  // namespace dv::game
