#include "engine/ui/graphic.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_rect.h"

namespace dv {

LayoutRect* Graphic::layoutRect() const {
  LayoutRect* r = object().get<LayoutRect>();
  if (!r && !warned_) {
    warned_ = true;
    logWarning("UI element on " + object().name() + " has no layout rectangle; not drawn");
  }
  return r;
}

Rect Graphic::screenRect() const {
  LayoutRect* r = layoutRect();
  return r ? r->screenRect() : Rect{};
}

}  // namespace dv
