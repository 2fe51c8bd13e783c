/*
 * Returns half the longest side of the object's render bounds, or 0 when there are none.
 */
#include "engine/vehicle/bounds_extent.h"

#include <algorithm>

#include "engine/render/render_bounds.h"

namespace dv {

float boundsExtent(SceneObject& object) {
  Vec3 min, max;
  if (!renderBounds(object, min, max)) return 0;
  Vec3 half = (max - min) * 0.5f;
  return std::max({half.x, half.y, half.z});
}

}  // namespace dv
