#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class SceneObject;
class Text;
class VehicleController;

// The driven vehicle's speed on the HUD, in whole km/h.
class Speedometer : public Behaviour {
 public:
  const VehicleController* vehicle = nullptr;
  Text* figures = nullptr;

  void onFrame() override;

 private:
  int shown_ = -1;
};

// The speedometer on the driving controls, on the left under the clock and the task line.
void buildSpeedometer(SceneObject& driving, const VehicleController& vehicle);

}  // namespace dv
