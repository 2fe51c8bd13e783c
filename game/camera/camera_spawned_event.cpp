/*
 * Keeps handlers under rising tokens and calls them with a camera rig.
 */
#include "game/camera/camera_spawned_event.h"

namespace dv::game {

int CameraSpawnedEvent::subscribe(Handler handler) {
  handlers_.emplace_back(next_, std::move(handler));
  return next_++;
}

void CameraSpawnedEvent::unsubscribe(int token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

void CameraSpawnedEvent::raise(SceneObject& rig) {
  // Iterates a copy, since a handler that subscribes or unsubscribes would invalidate iterators
  // into handlers_.
  auto handlers = handlers_;
  for (auto& [token, run] : handlers)
    if (run) run(rig);
}

}  // namespace dv::game
