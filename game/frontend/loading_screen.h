#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The loading overlay: once shown it fills its bar in about 3.3 s, silent, with the medium
// rectangle up, then loads the menu (from the gameplay scene) or the gameplay scene.
class LoadingScreen : public Behaviour {
 public:
  SceneObject* filling = nullptr;    // carries the bar's image
  SceneObject* LoadingAD = nullptr;  // shown with a network connection
  SceneObject* Loading = nullptr;    // shown without one

  void onFirstFrame() override;
  void onFrame() override;
  void inspect(Inspector& in) override;

 private:
  bool loading_ = false;  // the load has been asked for
};

}  // namespace dv::game
