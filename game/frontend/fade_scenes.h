#pragma once

#include "engine/core/behaviour.h"

namespace dv {
class Animator;
}

namespace dv::game {

// A scene transition: LoadLevel plays the animator on the same object, then waits out the
// transition. It loads nothing itself.
class Fade_Scenes : public Behaviour {
 public:
  Animator* animator = nullptr;      // taken from this object when created
  float transitionDelayTime = 0.5f;  // seconds

  void onCreate() override;
  void inspect(Inspector& in) override;

  void LoadLevel();

 private:
  Sequence DelayLoadLevel(int index);
};

}  // namespace dv::game
