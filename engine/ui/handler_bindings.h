#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// The name of a scene binding's handler as the console's click asks for it. A handler without
// an argument is the same written bare or with empty brackets ("CancelMoreGames",
// "CancelMoreGames()"); an argument stays part of the name ("LevelSelected(3)").
std::string handlerName(std::string_view written);

// How many times the bindings of this handler, on any element, have run since start: a caller
// compares two readings to tell whether a tap reached the handler (the element may be gone by
// then, with its scene).
long handlerRuns(std::string_view handler);
void countHandlerRun(const std::string& name);

// The named handlers a scene binds to one event of an element, in the order bound. Every
// binding is named through here, so that a name finds its handler however it was written.
template <class... Args>
class HandlerBindings {
 public:
  using Run = std::function<void(Args...)>;

  void add(std::string_view name, Run run) { list_.push_back({handlerName(name), std::move(run)}); }
  void clear() { list_.clear(); }
  bool empty() const { return list_.empty(); }
  bool has(std::string_view name) const {
    std::string key = handlerName(name);
    for (const auto& b : list_)
      if (b.name == key) return true;
    return false;
  }
  // Runs the bindings present now: a handler may rebind or clear the list.
  void run(Args... args) {
    auto now = list_;
    for (const auto& b : now) {
      countHandlerRun(b.name);
      if (b.run) b.run(args...);
    }
  }

 private:
  struct Binding {
    std::string name;
    Run run;
  };
  std::vector<Binding> list_;
};

}  // namespace dv
