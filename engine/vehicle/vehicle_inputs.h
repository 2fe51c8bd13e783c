#pragma once

namespace dv {

// What a vehicle is driven with in a physics step: the player's controls fill it, or the
// autopilot, a test or custom controls do.
struct VehicleInputs {
  float throttle = 0;  // 0..1
  float brake = 0;     // 0..1; held at a standstill it engages reverse and backs up
  float steer = 0;     // -1 full left .. 1 full right
  bool handbrake = false;
  // Selects reverse: once slow, the throttle then drives backwards and the brake brakes.
  bool reverse = false;
};

}  // namespace dv
