#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Frames the minimap view over vehicle 0 or the farmer, looking straight down and turned with
// the body's heading.
class Minimap : public Behaviour {
 public:
  void afterFrame() override;
};

}  // namespace dv::game
