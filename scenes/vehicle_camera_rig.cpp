#include "scenes/vehicle_camera_rig.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listeners.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_style.h"
#include "game/camera/vehicle_camera.h"

namespace dv {

SceneObject& buildVehicleCameraRig(World& world, std::string name, LayerMask occlusionLayers,
                                   SceneObject* parent) {
  SceneObject& rig = world.createObject(std::move(name), parent);
  SceneObject& pivot = world.createObject("pivot", &rig);
  SceneObject& view = world.createObject("VehicleCamera", &pivot);
  view.setTag("MainCamera");
  Camera& camera = view.addBehaviour<Camera>();
  // The occlusion pull-in leaves the rig 0.2 m off a wall; a near plane closer than that keeps
  // the wall's face out of the picture even when the view runs along it.
  camera.nearClip = 0.1f;
  auto& follow = rig.addBehaviour<game::VehicleCamera>();
  follow.pivot = &pivot;
  follow.occlusionLayerMask = occlusionLayers;
  return rig;
}

VehicleCameraControls buildVehicleCameraControls(SceneObject& hud, game::VehicleCamera& camera) {
  VehicleCameraControls out;
  // Beneath the HUD's other controls, so any drag on open screen turns the orbit.
  Image& area = ui::image(hud, "CameraLookArea", Layout::fill(), Color{1, 1, 1, 0});
  area.object().addBehaviour<PointerListeners>().onDrag(
      "OnDrag", [&camera](const PointerEvent& e) { camera.OnDrag(e); });
  out.lookArea = &area.object();

  // On the right between the pedals (200 high) and the minimap, in the HUD's safe area.
  Layout corner = Layout::at({1, 0}, {0, 260}, {130, 130});
  Button& button = ui::button(hud, "CameraButton", corner, ui_style::kPanel, "ChangeCamera",
                              [&camera] { camera.ChangeCamera(); });
  ui::label(button, "CAM", ui_style::kHudTextSize);
  out.cameraButton = &button;
  return out;
}

}  // namespace dv
