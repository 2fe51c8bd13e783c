#pragma once

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/ui/handler_bindings.h"
#include "engine/ui/pointer_handler.h"

namespace dv {

// Scene bindings of an element's press, release, drag and cancelled press to named handlers
// ("PointerDown()", "OnDrag"), for controls that do more than click.
class PointerListeners : public Behaviour, public PointerHandler {
 public:
  using Bindings = HandlerBindings<const PointerEvent&>;

  void onDown(std::string_view handler, Bindings::Run run) { down_.add(handler, std::move(run)); }
  void onUp(std::string_view handler, Bindings::Run run) { up_.add(handler, std::move(run)); }
  void onDrag(std::string_view handler, Bindings::Run run) { drag_.add(handler, std::move(run)); }
  // A release that is no click: the press slid off, or something came over the element.
  void onCancel(std::string_view handler, Bindings::Run run) {
    cancel_.add(handler, std::move(run));
  }

  // What a tap on the element runs; a tap is never cancelled.
  bool boundTo(std::string_view handler) const {
    return down_.has(handler) || up_.has(handler) || drag_.has(handler);
  }
  bool bindsPress() const { return !down_.empty(); }

  void onPointerDown(const PointerEvent& e) override { down_.run(e); }
  void onPointerUp(const PointerEvent& e) override {
    up_.run(e);
    if (!e.click) cancel_.run(e);
  }
  void onPointerDrag(const PointerEvent& e) override { drag_.run(e); }

 private:
  Bindings down_, up_, drag_, cancel_;
};

}  // namespace dv
