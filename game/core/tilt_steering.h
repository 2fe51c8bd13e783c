#pragma once

namespace dv {
class Input;
}

namespace dv::game {

// Whether the player steers by tilting the device: chosen in the settings ("TiltSteering") and
// not refused by the device. A refusal saves the pads as the choice again and turns the sensor
// off, so that every screen shows the pads.
bool steersByTilt(Input& input);

}  // namespace dv::game
