#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class AudioSource;

// Turns a looping sound up as the game's camera comes near its object: full `loudest` volume
// within `nearDistance` metres, fading to silence at `farDistance`.
class ProximityVolume : public Behaviour {
 public:
  AudioSource* source = nullptr;
  float loudest = 0.4f;
  float nearDistance = 15;
  float farDistance = 70;

  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv
