#pragma once

#include "engine/math/quat.h"

namespace dv {

// Column-major 4x4 matrix, as GL expects: m[column * 4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 translation(Vec3 t);
  static Mat4 rotation(const Quat& q);
  static Mat4 scaling(Vec3 s);
  static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
  // Perspective projection looking down +z (the camera's forward), fovY in degrees,
  // mapping depth to GL's -1..1.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  // Orthographic projection; halfHeight is the camera's size.
  static Mat4 orthographic(float halfHeight, float aspect, float nearZ, float farZ);
  // View matrix of a camera at `position` with rotation `rotation` (forward +z).
  static Mat4 view(Vec3 position, const Quat& rotation);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transformPoint(Vec3 p) const;
  Vec3 transformDirection(Vec3 d) const;
  Mat4 inverse() const;
  Mat4 transposed() const;
};

}  // namespace dv
