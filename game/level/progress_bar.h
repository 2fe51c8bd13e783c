#pragma once

#include "engine/core/behaviour.h"

namespace dv {
class Text;
}

namespace dv::game {

// A loading bar that fills itself in about 3.3 s, with its percentage readout.
class ProgressBar : public Behaviour {
 public:
  Text* TextObj = nullptr;
  SceneObject* FillImg = nullptr;  // carries the bar's image
  int filler = 0;
  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv::game
