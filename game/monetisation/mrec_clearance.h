#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Keeps a panel that comes up beside the medium-rectangle ad clear of the ad's slot: where, at
// its full size, the slot would cover part of it (a squarer screen leaves less room beside
// the ad), the panel shrinks about its pivot until it stands `marginPixels` off the slot.
// The slot is kept clear whether or not the ad is showing, so the panel never jumps.
class MRecClearance : public Behaviour {
 public:
  float marginPixels = 16;

  void onFrame() override;
};

}  // namespace dv::game
