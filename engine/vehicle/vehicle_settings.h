#pragma once

#include <string>

#include "engine/core/inspector.h"
#include "engine/input/key.h"

namespace dv {

// The vehicle package's settings, one for the process: how the player's controls and the
// vehicle camera read input, and the vehicles' layer.
class VehicleSettings : public Inspectable {
 public:
  enum class InputScheme { Keyboard = 0, Mobile = 1, Gamepad = 2, Custom = 3 };

  static VehicleSettings& instance();

  // Custom: the player's controls drive no vehicle; something else fills its inputs.
  InputScheme inputScheme = InputScheme::Keyboard;
  // Look axes (names of the input system's axes).
  std::string mouseLookXAxis = "Mouse X";
  std::string mouseLookYAxis = "Mouse Y";
  std::string gamepadLookXAxis = "Look X";
  std::string gamepadLookYAxis = "Look Y";
  Key lookBackKey = Key::B;
  // Named input buttons, bound to the gamepad by the package (see bindVehicleButtons).
  std::string gamepadLookBackButton = "LookBack";
  std::string gamepadChangeCameraButton = "ChangeCamera";
  std::string vehicleLayer = "Vehicle";

  void inspect(Inspector& in) override;
};

}  // namespace dv
