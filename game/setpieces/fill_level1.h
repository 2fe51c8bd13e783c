#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Shows the task prompt of the first two levels once: the milk-filling prompt in level 0, the
// unloading prompt in level 1.
class FillLevel1 : public Behaviour {
 public:
  void onFirstFrame() override;
};

}  // namespace dv::game
