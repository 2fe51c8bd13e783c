#include "engine/render/bounds.h"

#include <cmath>

namespace dv {

void Bounds::include(Vec3 p) {
  min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z)};
  max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z)};
}

void Bounds::include(const Bounds& b) {
  if (b.empty()) return;
  include(b.min);
  include(b.max);
}

Vec3 Bounds::closestPoint(Vec3 p) const {
  return {std::fmax(min.x, std::fmin(p.x, max.x)), std::fmax(min.y, std::fmin(p.y, max.y)),
          std::fmax(min.z, std::fmin(p.z, max.z))};
}

Bounds Bounds::transformed(const Mat4& m) const {
  if (empty()) return *this;
  // Centre and half extents: the new half extent on each axis is the sum of the absolute
  // matrix entries times the old half extents.
  Vec3 c = m.transformPoint(center());
  Vec3 h = size() * 0.5f;
  Vec3 e;
  for (int row = 0; row < 3; ++row)
    e[row] = std::fabs(m.at(row, 0)) * h.x + std::fabs(m.at(row, 1)) * h.y +
             std::fabs(m.at(row, 2)) * h.z;
  return of(c - e, c + e);
}

}  // namespace dv
