#pragma once

#include "engine/core/behaviour.h"

namespace dv {
class Text;
}

namespace dv::game {

// The milk gauge draining while the tanker unloads, with its percentage readout.
class UnloadMilk : public Behaviour {
 public:
  Text* TextObj = nullptr;
  SceneObject* FillImg = nullptr;  // carries the gauge's image
  int filler = 0;
  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv::game
