/*
 * Merges axes, named buttons and gamepad triggers into one set of vehicle inputs, and binds the
 * named buttons.
 */
#include "engine/vehicle/player_vehicle_input.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/vehicle/vehicle_settings.h"

namespace dv {

VehicleInputs readPlayerVehicleInputs(const Input& input) {
  VehicleInputs in;
  float vertical = input.axis("Vertical");
  float pad = 1;  // a held button counts as a full press
  // The strongest source wins, and the final 0 drops a negative axis: vertical -0.4 alone gives
  // throttle 0 and brake 0.4.
  in.throttle = std::max({vertical, input.button("Accelerate") ? pad : 0.0f,
                          input.gamepadAxis(GamepadAxis::RightTrigger), 0.0f});
  in.brake = std::max({-vertical, input.button("Brake") ? pad : 0.0f,
                       input.gamepadAxis(GamepadAxis::LeftTrigger), 0.0f});
  // Steering sources add up, so left and right held together cancel; axis 0.5 plus SteerRight
  // makes 1.5, clamped to 1.
  float steer = input.axis("Horizontal");
  if (input.button("SteerLeft")) steer -= 1;
  if (input.button("SteerRight")) steer += 1;
  in.steer = std::clamp(steer, -1.0f, 1.0f);
  in.handbrake = input.button("Handbrake");
  return in;
}

void bindVehicleButtons(Input& input) {
  const VehicleSettings& s = VehicleSettings::instance();
  input.bindButton("Handbrake", Key::Space);
  input.bindButton("Handbrake", GamepadButton::A);
  input.bindButton(s.gamepadLookBackButton, GamepadButton::Y);
  input.bindButton(s.gamepadChangeCameraButton, GamepadButton::Back);
}

}  // namespace dv
