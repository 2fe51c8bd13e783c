#pragma once

#include <functional>
#include <vector>

namespace dv {

class VehicleController;
struct Collision;

// A process-wide list of handlers, called in the order they subscribed. A handler may
// subscribe or unsubscribe others (or itself) while the event is being raised.
class VehicleCollisionEvent {
 public:
  using Handler = std::function<void(VehicleController&, const Collision&)>;

  // A token for unsubscribe(); never 0.
  int subscribe(Handler handler);
  void unsubscribe(int token);
  void raise(VehicleController& vehicle, const Collision& collision);
  size_t handlerCount() const { return entries_.size(); }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> entries_;
  int next_ = 1;
};

}  // namespace dv
