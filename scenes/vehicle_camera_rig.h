#pragma once

#include <string>

#include "engine/physics/layers.h"

namespace dv {
class Button;
class SceneObject;
class World;
}  // namespace dv

namespace dv::game {
class VehicleCamera;
}

namespace dv {

// The gameplay scene's vehicle camera rig: the rig object with its VehicleCamera, its
// "pivot" child and the camera (tagged "MainCamera") below the pivot. The rig is pulled in
// front of anything on `occlusionLayers` that stands between it and the vehicle. Returns the
// rig object; its VehicleCamera has no target until one is written into playerCar.
SceneObject& buildVehicleCameraRig(World& world, std::string name, LayerMask occlusionLayers,
                                   SceneObject* parent = nullptr);

// The rig's touch controls on the HUD (a group laid out in the safe area): a look area over the
// whole HUD whose drags turn the orbit ("OnDrag"), and a camera button on the right above the
// pedals that steps the change-camera cycle ("ChangeCamera"). Build them first on the HUD, so
// that its other controls lie above the look area and take their own taps.
struct VehicleCameraControls {
  SceneObject* lookArea = nullptr;
  Button* cameraButton = nullptr;
};
VehicleCameraControls buildVehicleCameraControls(SceneObject& hud, game::VehicleCamera& camera);

}  // namespace dv
