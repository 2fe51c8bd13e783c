/*
 * Slides a panel by easing its current position towards its resting one. onCreate reads the
 * resting place from the layout, OpenWindow shifts the current position by a screen width or
 * height, and onFrame closes the gap along the slide's axis. onCreate must therefore run before
 * OpenWindow.
 */
#include "game/setpieces/ui_slide_in.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_rect.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<UI_SlideIn>("UI_SlideIn");
  return true;
}();

float smoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // At the default smooth of 0.15 the factor is 0.0675 - 0.00675, about 0.061, so a gap of 1000
  // shrinks to about 939 in one frame. The step is per frame, not per second, so a higher frame
  // rate closes it faster.
  return from + (to - from) * (3 * t * t - 2 * t * t * t);
}
}  // namespace

void UI_SlideIn::onCreate() {
  rectObject = object().get<LayoutRect>();
  if (!rectObject) return;
  anchoredPosition = rectObject->anchoredPosition();
  startingPosition = anchoredPosition;
}

void UI_SlideIn::place() {
  if (rectObject) rectObject->setAnchoredPosition(startingPosition);
}

void UI_SlideIn::OpenWindow() {
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  switch (slideType) {
    // The shift starts from where the panel is now, and place puts it there at once so that it is
    // not drawn at rest first.
    case SlideType::FromBottom: startingPosition.y -= h; break;
    case SlideType::FromTop: startingPosition.y += h; break;
    case SlideType::FromLeft: startingPosition.x -= w; break;
    case SlideType::FromRight: startingPosition.x += w; break;
  }
  place();
}

void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * static_cast<float>(Screen::height); }

void UI_SlideIn::onFrame() {
  if (slideType == SlideType::FromLeft || slideType == SlideType::FromRight)
    startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
  else
    startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
  place();
}

void UI_SlideIn::inspect(Inspector& in) {
  in.field("slideType", slideType);
  in.field("smooth", smooth);
  in.computed("anchoredPosition", [this] { return Value::vector({anchoredPosition.x, anchoredPosition.y, 0}); });
  in.computed("startingPosition", [this] { return Value::vector({startingPosition.x, startingPosition.y, 0}); });
}

}  // namespace dv::game
