#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class Button;

// Keeps its object's button as usable (interactable) as `model`, a button that the screen's
// own component switches.
class UsableLike : public Behaviour {
 public:
  const Button* model = nullptr;

  void onEnabled() override { onFrame(); }
  void onFrame() override;
};

}  // namespace dv
