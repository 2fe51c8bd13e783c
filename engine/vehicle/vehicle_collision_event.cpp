/*
 * Keeps handlers under rising tokens and calls them from a snapshot of the list.
 */
#include "engine/vehicle/vehicle_collision_event.h"

#include <algorithm>

namespace dv {

int VehicleCollisionEvent::subscribe(Handler handler) {
  int token = next_++;
  entries_.push_back({token, std::move(handler)});
  return token;
}

void VehicleCollisionEvent::unsubscribe(int token) {
  // An unknown token removes nothing.
  std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void VehicleCollisionEvent::raise(VehicleController& vehicle, const Collision& collision) {
  // A copy: handlers may change the list; one removed meanwhile is skipped.
  auto entries = entries_;
  // A handler subscribed during this loop is not in the copy, so it is first called by the next
  // raise.
  for (auto& e : entries) {
    bool still = std::any_of(entries_.begin(), entries_.end(),
                             [&](const Entry& live) { return live.token == e.token; });
    if (still) e.handler(vehicle, collision);
  }
}

}  // namespace dv
