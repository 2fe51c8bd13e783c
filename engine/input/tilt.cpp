#include "engine/input/tilt.h"

#include <algorithm>
#include <cmath>

namespace dv {

Vec3 upFromOrientation(float betaDegrees, float gammaDegrees) {
  const float b = betaDegrees * kDeg2Rad, g = gammaDegrees * kDeg2Rad;
  // Gravity's up (0, 0, 1) on the earth brought into the device's frame, which the browser's
  // angles turn by beta about x, then by gamma about y.
  return {-std::sin(g) * std::cos(b), std::sin(b), std::cos(g) * std::cos(b)};
}

float screenRoll(Vec3 up, int screenDegrees) {
  const float length = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z);
  if (!(length > 1e-6f)) return 0;
  const float a = static_cast<float>(screenDegrees) * kDeg2Rad;
  // The screen's right edge in the device's axes, and how far up points along it.
  const float alongRight = (up.x * std::cos(a) - up.y * std::sin(a)) / length;
  return std::asin(std::clamp(-alongRight, -1.0f, 1.0f)) * kRad2Deg;
}

float steerFromTilt(float rollDegrees) {
  const float beyond = std::fabs(rollDegrees) - kTiltDeadZone;
  if (!(beyond > 0)) return 0;
  return std::copysign(std::min(1.0f, beyond / (kTiltFullLock - kTiltDeadZone)), rollDegrees);
}

}  // namespace dv
