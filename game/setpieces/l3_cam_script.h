#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The milking level's camera cut: a fade over the cut and the two task prompts.
class L3CamScript : public Behaviour {
 public:
  SceneObject* Cam1 = nullptr;
  SceneObject* Cam2 = nullptr;
  SceneObject* Fadeimg = nullptr;
  void onFirstFrame() override { startSequence(CameraOn()); }
  void inspect(Inspector& in) override;

 private:
  Sequence CameraOn();
};

}  // namespace dv::game
