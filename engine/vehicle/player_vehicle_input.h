#pragma once

#include "engine/vehicle/vehicle_inputs.h"

namespace dv {

class Input;

// The player's driving controls as inputs: the "Vertical" and "Horizontal" axes (arrows, WASD,
// the left stick), the on-screen buttons "Accelerate", "Brake", "SteerLeft" and "SteerRight",
// the gamepad's triggers, and the "Handbrake" button.
VehicleInputs readPlayerVehicleInputs(const Input& input);

// Binds the package's named buttons once per input system: "Handbrake" (Space, gamepad A) and
// the vehicle settings' gamepad look-back and change-camera buttons (Y, Back).
void bindVehicleButtons(Input& input);

}  // namespace dv
