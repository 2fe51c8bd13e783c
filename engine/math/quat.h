#pragma once

#include "engine/math/vec.h"

namespace dv {

// Rotations. Axes: x right, y up, z forward. A positive angle about y turns forward towards
// right, about x turns forward towards down, about z turns up towards left. Euler angles
// (x, y, z) in degrees apply z first, then x, then y. a * b applies b in the frame of a.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {}; }
  static Quat angleAxis(float degrees, Vec3 axis);
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat fromToRotation(Vec3 from, Vec3 to);

  Quat operator*(const Quat& q) const;
  Vec3 operator*(Vec3 v) const;
  bool operator==(const Quat&) const = default;

  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
};

float dot(const Quat& a, const Quat& b);
// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
// Normalised linear interpolation, t clamped to 0..1, taking the shorter way.
Quat nlerp(const Quat& a, const Quat& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
// Turns `from` towards `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Wraps an angle in degrees into (-180, 180].
float wrapAngle(float degrees);
// The shortest signed difference from a to b in degrees.
float deltaAngle(float a, float b);

}  // namespace dv
