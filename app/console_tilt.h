#pragma once

namespace dv {

class Console;

// The device's tilt as a sensor would report it: `tilt DEGREES` (the screen's roll, clockwise
// positive), `tilt refused`; and the paths `tilt.watched` (the sensor is on) and `tilt.roll`
// (the last reading, or absent).
void addTiltCommands(Console& console);

}  // namespace dv
