#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace dv {
class SceneObject;
}

namespace dv::game {

// A process-wide list of handlers that hear of each vehicle camera rig that is enabled.
class CameraSpawnedEvent {
 public:
  using Handler = std::function<void(SceneObject&)>;

  // A token for unsubscribe(); never 0.
  int subscribe(Handler handler);
  void unsubscribe(int token);
  bool hasHandlers() const { return !handlers_.empty(); }
  // Calls the handlers in subscription order; one may unsubscribe itself meanwhile.
  void raise(SceneObject& rig);

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 1;
};

}  // namespace dv::game
