#include "scenes/panel_slide.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/setpieces/ui_slide_in.h"

namespace dv {

namespace {
// The share of the way covered each frame: settled in about a quarter of a second.
constexpr float kSlideSmooth = 0.35f;
}  // namespace

void slideInOnOpen(Button& opener, SceneObject& panel) {
  auto* slide = panel.get<game::UI_SlideIn>();
  if (!slide) {
    slide = &panel.addBehaviour<game::UI_SlideIn>();
    slide->slideType = game::UI_SlideIn::SlideType::FromBottom;
    slide->smooth = kSlideSmooth;
  }
  opener.onClick("OpenWindow", [slide] { slide->OpenWindow(); });
}

}  // namespace dv
