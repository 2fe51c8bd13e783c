#pragma once

#include <algorithm>
#include <limits>

namespace dv {

// value + amount, held at the ends of int's range instead of wrapping round: counters that
// the game steps (and that a console or a saved file may have set to anything) never overflow.
inline int saturatingAdd(int value, long long amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace dv
