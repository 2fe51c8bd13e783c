#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace dv {
class LayoutRect;
}

namespace dv::game {

// A panel that slides onto the screen from one side when opened, easing a constant fraction
// of the way each frame.
class UI_SlideIn : public Behaviour {
 public:
  enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };
  SlideType slideType = SlideType::FromBottom;
  LayoutRect* rectObject = nullptr;
  Vec2 anchoredPosition;  // where it comes to rest
  Vec2 startingPosition;  // where it is now
  float smooth = 0.15f;

  void onCreate() override;
  void onFrame() override;
  void OpenWindow();
  void CloseWindow();
  void inspect(Inspector& in) override;

 private:
  void place();
};

}  // namespace dv::game
