#pragma once

#include <limits>

#include "engine/math/mat4.h"

namespace dv {

// An axis-aligned box. An empty box (no point added yet) has min above max.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max()};
  Vec3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
           -std::numeric_limits<float>::max()};

  static Bounds of(Vec3 min, Vec3 max) {
    Bounds b;
    b.min = min;
    b.max = max;
    return b;
  }
  bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  void include(Vec3 p);
  void include(const Bounds& b);
  // The point of the box nearest to `p` (`p` itself when inside).
  Vec3 closestPoint(Vec3 p) const;
  // The box around this box carried by `m` (a point transform).
  Bounds transformed(const Mat4& m) const;
};

}  // namespace dv
