/*
 * Tracks how far a body has come along a polyline of waypoints. The constructor stores the flat
 * route length up to each point, update projects a position onto nearby segments and moves
 * progress and segment together, and the queries read that state. Heights don't count in the
 * lengths, but ahead still interpolates them.
 */
#include "engine/physics/route_follower.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

Vec3 flat(Vec3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

RouteFollower::RouteFollower(std::vector<Vec3> points) : points_(std::move(points)) {
  along_.resize(points_.size(), 0);
  for (size_t i = 1; i < points_.size(); ++i)
    along_[i] = along_[i - 1] + flat(points_[i] - points_[i - 1]).length();
}

void RouteFollower::update(Vec3 position) {
  if (points_.size() < 2) return;
  // Look at the current segment and the next two: a body passes a waypoint at a time.
  float bestDistance = 1e30f;
  float bestAlong = progress_;
  size_t bestSegment = segment_;
  for (size_t s = segment_; s + 1 < points_.size() && s < segment_ + 3; ++s) {
    Vec3 a = flat(points_[s]), b = flat(points_[s + 1]);
    Vec3 ab = b - a;
    float len2 = ab.lengthSquared();
    // The length test keeps a repeated or purely vertical waypoint pair from dividing by zero; the
    // clamp keeps the projection on the segment.
    float t = len2 > 1e-8f ? std::clamp(dot(flat(position) - a, ab) / len2, 0.0f, 1.0f) : 0;
    float d = (flat(position) - (a + ab * t)).lengthSquared();
    if (d < bestDistance) {
      bestDistance = d;
      bestAlong = along_[s] + std::sqrt(len2) * t;
      bestSegment = s;
    }
  }
  // A nearest point behind the progress changes nothing, so progress and segment stay in step.
  if (bestAlong >= progress_) {
    progress_ = bestAlong;
    segment_ = bestSegment;
  }
}

Vec3 RouteFollower::ahead(float distance) const {
  if (points_.empty()) return {};
  float want = progress_ + distance;
  for (size_t s = segment_; s + 1 < points_.size(); ++s) {
    if (want <= along_[s + 1]) {
      float len = along_[s + 1] - along_[s];
      // With lengths 0, 10 and 30, progress 8 and distance 7 want 15, a quarter into the second
      // segment.
      float t = len > 1e-6f ? (want - along_[s]) / len : 1;
      return lerp(points_[s], points_[s + 1], t);
    }
  }
  return points_.back();
}

float RouteFollower::remaining() const {
  return along_.empty() ? 0 : std::max(0.0f, along_.back() - progress_);
}

float RouteFollower::bendAhead(float distance) const {
  float sharpest = 0;
  // The last point is left out, as no segment leaves it.
  for (size_t i = segment_ + 1; i + 1 < points_.size(); ++i) {
    if (along_[i] > progress_ + distance) break;
    Vec3 in = flat(points_[i] - points_[i - 1]);
    Vec3 out = flat(points_[i + 1] - points_[i]);
    sharpest = std::max(sharpest, angleBetween(in, out));
  }
  return sharpest;
}

}  // namespace dv
