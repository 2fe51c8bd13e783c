#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace dv {

// A list of callbacks told of one event. Each handler is added with its owner, so that an
// owner can remove what it added (a component going away or being disabled).
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void add(const void* owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
  void remove(const void* owner) {
    std::erase_if(handlers_, [owner](const Entry& e) { return e.owner == owner; });
  }
  size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  // Calls the handlers in the order they were added. The list is copied first: a handler may
  // add or remove handlers, and that takes effect from the next call.
  void operator()(Args... args) const {
    auto list = handlers_;
    for (auto& e : list) e.handler(args...);
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace dv
