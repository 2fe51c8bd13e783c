/*
 * Evaluates keyed curves by a binary search for the keys around a time, which relies on the order
 * addKey keeps.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace dv {

Curve::Curve(std::initializer_list<CurveKey> keys) {
  for (const CurveKey& k : keys) addKey(k);
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  // Both keys get the line's own slope, which makes the cubic straight: (0, 1) to (2, 5) gives 2.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

void Curve::addKey(CurveKey key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *right;
  const CurveKey& a = *(right - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Slopes are per second while s runs from 0 to 1, hence the factor span. With flat slopes, s =
  // 0.5 weighs both values by 0.5.
  return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

}  // namespace dv
