#pragma once

#include <functional>

#include "engine/core/behaviour.h"

namespace dv {

class AudioSource;

// Drives a looping engine source from a vehicle's speed: pitch and volume rise from idle to
// top speed and glide there, so a sudden change of speed does not jump.
class EngineSound : public Behaviour {
 public:
  AudioSource* source = nullptr;
  std::function<float()> speed;  // km/h, either direction
  float topSpeed = 120;          // km/h at which pitch and volume reach their top
  float idlePitch = 0.75f;
  float topPitch = 1.9f;
  float idleVolume = 0.45f;
  float topVolume = 1;
  float response = 6;  // 1/s: how quickly pitch and volume follow the speed

  // Pitch and volume for a speed, before the glide.
  float pitchAt(float kmh) const;
  float volumeAt(float kmh) const;

  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv
