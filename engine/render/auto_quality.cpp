/*
 * Moves a quality level by the median frame cost of each window: one slow window lowers it,
 * several roomy ones in a row raise it.
 */
#include "engine/render/auto_quality.h"

#include <algorithm>

namespace dv {

bool AutoQuality::frame(float costMs) {
  // The negated test also drops NaN, which would break the ordering nth_element needs.
  if (++seen_ <= kSettleFrames || !(costMs >= 0)) return false;
  window_.push_back(costMs);
  windowMs_ += costMs;
  if (windowMs_ < kWindowMs && static_cast<int>(window_.size()) < kWindowFrames) return false;
  auto mid = window_.begin() + static_cast<long>(window_.size() / 2);
  std::nth_element(window_.begin(), mid, window_.end());
  float median = *mid;
  window_.clear();
  windowMs_ = 0;
  if (tooSlow_ >= 0 && ++sinceTooSlow_ >= kRetryWindows) tooSlow_ = -1;

  if (median > kBudgetMs && level_ > 0) {
    tooSlow_ = tooSlow_ < 0 ? level_ : std::min(tooSlow_, level_);
    sinceTooSlow_ = 0;
    roomy_ = 0;
    --level_;
    return true;
  }
  // With tooSlow_ at 3, level 1 may rise to 2, but 2 stays put until the mark expires.
  bool room = median < kBudgetMs * kRaiseShare && level_ + 1 < levels_ &&
              (tooSlow_ < 0 || level_ + 1 < tooSlow_);
  roomy_ = room ? roomy_ + 1 : 0;
  if (roomy_ >= kRaiseWindows) {
    roomy_ = 0;
    ++level_;
    return true;
  }
  return false;
}

float frameCost(const FrameTimes& t) {
  // Half a refresh late at 60 Hz: the frame missed its refresh.
  constexpr float kMissedRefreshMs = 25;
  if (t.gpuMs >= 0) return t.swapWaits ? std::max(t.gpuMs, t.drawMs) : t.drawMs + t.presentMs;
  float own = t.drawMs + t.errorReadMs + (t.swapWaits ? 0 : t.presentMs);
  // A 33 ms interval with 8 ms of own work costs 33; a 17 ms one costs 8.
  return t.intervalMs > kMissedRefreshMs ? std::max(own, t.intervalMs) : own;
}

}  // namespace dv
