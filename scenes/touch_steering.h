#pragma once

#include "engine/core/behaviour.h"

namespace dv {

// The driving controls' steering: the arrow pads, or, once the player has chosen tilt and the
// device reports how it is held, the device's roll, with the arrow pads put away. A device
// that never reports (no sensor) or refuses keeps the pads.
class TouchSteering : public Behaviour {
 public:
  SceneObject* SteerLeft = nullptr;
  SceneObject* SteerRight = nullptr;

  void onEnabled() override;
  void onFrame() override;
  void onDisabled() override;
  void onDestroyed() override;
};

}  // namespace dv
