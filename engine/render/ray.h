#pragma once

#include "engine/math/vec.h"

namespace dv {

// A half line: where it starts and its unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction;
  Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace dv
