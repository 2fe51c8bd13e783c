#pragma once

#include "scenes/vehicle_tuning.h"

namespace dv {

class SceneObject;
class World;

// A drivable model, at the origin (on the ground) facing +z, under `parent` when given: the
// body with its colliders on the "Vehicle" layer and tagged "Player", the wheels, the
// controller tuned for the model (vehicle_tuning.cpp), a minimap item and its engine sound. Build
// it inside a scene build, or shown, and place it by its transform.
SceneObject& buildVehicle(World& world, VehicleModel model, SceneObject* parent = nullptr);

}  // namespace dv
