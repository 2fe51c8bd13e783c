#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class Text;

// A short reminder of the controls for the kind the player has just picked up (the keys,
// a gamepad or the touch screen), shown for a few seconds the first time in the run that
// each kind is used, in its driving or its walking form.
class ControlsHint : public Behaviour {
 public:
  Text* line = nullptr;
  bool driving = false;
  float seconds = 6;

  void onFrame() override;

 private:
  double shownAt_ = -1;
};

}  // namespace dv
