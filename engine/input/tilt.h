#pragma once

#include "engine/math/vec.h"

namespace dv {

// Steering by tilting the device: the screen's roll from gravity, and the steering it gives.
// The device's own axes are those of a phone held upright: x to its right edge, y to its top,
// z out of the screen.

// Within this many degrees of level the device steers straight, so that a hand's tremble does
// not weave the vehicle.
constexpr float kTiltDeadZone = 3;
// Rolled this many degrees the wheels are at full lock: a comfortable turn of the wrists.
constexpr float kTiltFullLock = 25;

// Gravity's up in the device's axes from a browser's orientation angles (degrees): beta turns
// the device about its x axis, gamma about its y axis.
Vec3 upFromOrientation(float betaDegrees, float gammaDegrees);

// How far the screen is rolled from level, in degrees, positive when it turns clockwise (its
// right side down), as a steering wheel turns right; up to 90 either way. `up` is gravity's up in
// the device's axes (any length: an accelerometer's reading will do); `screenDegrees` is how far
// the screen's picture is turned from the device's upright one, counter-clockwise (90: held
// sideways with the device's top at the left). Flat, or with no reading, it is 0.
float screenRoll(Vec3 up, int screenDegrees);

// Steering from -1 (full left) to 1 (full right) for a roll in degrees: none inside the dead
// zone, then in proportion up to full lock.
float steerFromTilt(float rollDegrees);

}  // namespace dv
