#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace dv {

// Progress along a polyline of waypoints, measured on the ground plane (x, z): where a body
// is along it, the point some distance further on, what is left and how sharp the next bend
// is. Progress only moves forwards, so a route that doubles back is followed in order.
class RouteFollower {
 public:
  RouteFollower() = default;
  explicit RouteFollower(std::vector<Vec3> points);

  bool empty() const { return points_.empty(); }
  // Moves the progress to the route point nearest `position`, no further back than before.
  void update(Vec3 position);
  // The route point `distance` metres on from the progress (the end, past it).
  Vec3 ahead(float distance) const;
  // Metres from the progress to the end.
  float remaining() const;
  // The sharpest change of heading at a waypoint within `distance` metres ahead, degrees.
  float bendAhead(float distance) const;
  Vec3 end() const { return points_.empty() ? Vec3{} : points_.back(); }
  float progress() const { return progress_; }

 private:
  std::vector<Vec3> points_;
  std::vector<float> along_;  // route length up to each point
  float progress_ = 0;
  size_t segment_ = 0;
};

}  // namespace dv
