#pragma once

#include "engine/math/mat4.h"
#include "engine/render/bounds.h"

namespace dv {

// The six planes of a view volume, taken from a view-projection matrix, for culling.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box is wholly outside one plane.
  bool intersects(const Bounds& box) const;

 private:
  Vec4 planes_[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace dv
