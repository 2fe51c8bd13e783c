/*
 * Shapes linear progress, clamping it first so that a value out of range lands on an end.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace dv {

float applyEase(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InOutSine: return 0.5f * (1 - std::cos(3.14159265f * t));
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      // Passes 1 before settling: t = 0.5 gives about 1.088.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace dv
