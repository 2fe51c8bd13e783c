#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Pulses its object's scale about its starting size, for ever.
class PulseScale : public Behaviour {
 public:
  void onFirstFrame() override;
};

}  // namespace dv::game
