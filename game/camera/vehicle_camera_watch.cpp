/*
 * Forwards each destruction notice to the registered rigs; objectGone must not add or remove rigs
 * during the loop.
 */
#include "game/camera/vehicle_camera_watch.h"

#include "game/camera/vehicle_camera.h"

namespace dv::game {

void VehicleCameraWatch::objectDestroyed(SceneObject& object) {
  for (auto* camera : cameras_) camera->objectGone(object);
}

}  // namespace dv::game
