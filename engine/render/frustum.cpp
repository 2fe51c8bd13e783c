#include "engine/render/frustum.h"

namespace dv {

Frustum::Frustum(const Mat4& m) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 w = row(3);
  for (int axis = 0; axis < 3; ++axis) {
    Vec4 r = row(axis);
    planes_[axis * 2] = {w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w};
    planes_[axis * 2 + 1] = {w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w};
  }
}

bool Frustum::intersects(const Bounds& box) const {
  if (box.empty()) return false;
  for (const Vec4& p : planes_) {
    // The corner furthest along the plane's normal.
    Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
             p.z >= 0 ? box.max.z : box.min.z};
    if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace dv
