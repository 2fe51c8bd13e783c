#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// An orbiting viewer camera (the garage's showroom): drag to turn around `Holder`, scroll to
// come closer or go back.
class CameraHolder : public Behaviour {
 public:
  SceneObject* Holder = nullptr;
  float currDistance = 5.0f;
  float prevDistance = 0;
  float xRotate = 250.0f;
  float yRotate = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float x = 0;  // yaw, degrees
  float y = 0;  // pitch, degrees

  void onFirstFrame() override;
  void afterFrame() override;
  void inspect(Inspector& in) override;

 private:
  void apply();
};

}  // namespace dv::game
