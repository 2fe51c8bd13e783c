#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Sizes an icon container to the main camera's view when it is enabled, and moves it to the
// view's left edge.
class ScaleIcons : public Behaviour {
 public:
  // Local scale per world unit of the camera's orthographic half-height.
  static constexpr float kScalePerUnit = 180;

  void onEnabled() override;
};

}  // namespace dv::game
