#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handler.h"

namespace dv {

// Scene bindings of an element's press, release and drag to named handlers ("PointerDown()",
// "OnDrag"), for controls that do more than click.
class PointerListeners : public Behaviour, public PointerHandler {
 public:
  using Run = std::function<void(const PointerEvent&)>;
  struct Listener {
    std::string handler;
    Run run;
  };

  void onDown(std::string handler, Run run) {
    down_.push_back({std::move(handler), std::move(run)});
  }
  void onUp(std::string handler, Run run) { up_.push_back({std::move(handler), std::move(run)}); }
  void onDrag(std::string handler, Run run) {
    drag_.push_back({std::move(handler), std::move(run)});
  }

  void onPointerDown(const PointerEvent& e) override { call(down_, e); }
  void onPointerUp(const PointerEvent& e) override { call(up_, e); }
  void onPointerDrag(const PointerEvent& e) override { call(drag_, e); }

 private:
  static void call(const std::vector<Listener>& list, const PointerEvent& e) {
    auto run = list;
    for (const auto& l : run)
      if (l.run) l.run(e);
  }
  std::vector<Listener> down_, up_, drag_;
};

}  // namespace dv
