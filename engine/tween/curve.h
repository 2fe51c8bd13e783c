#pragma once

#include <initializer_list>
#include <vector>

namespace dv {

// One key of a curve: a value at a time, with the slopes (value per second) the curve has as
// it comes into the key and as it leaves it.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inSlope = 0;
  float outSlope = 0;
};

// A float over time through keys in time order. Between two keys it is the cubic Hermite
// segment set by the left key's outgoing slope and the right key's incoming slope; before the
// first key and after the last it holds their values. No keys: 0 everywhere.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<CurveKey> keys);

  // A straight line from (t0, v0) to (t1, v1), held beyond both ends.
  static Curve linear(float t0, float v0, float t1, float v1);

  // Inserted in time order (after any key with the same time).
  void addKey(CurveKey key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  // The time of the last key; 0 without keys.
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  float evaluate(float time) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace dv
