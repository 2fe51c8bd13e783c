#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The goal's column of light: it stands while its goal can be entered and sinks into the
// ground once the goal has fired, so that the finale looks at the finished job, not through
// the beam. It rises again when the goal is armed for a replay.
class GoalBeam : public Behaviour {
 public:
  const Behaviour* armedBy = nullptr;  // the goal's trigger volume
  float sinkSeconds = 0.6f;

  void onFrame() override;
  void inspect(Inspector& in) override;

  float height() const { return height_; }

 private:
  float height_ = 1;
};

}  // namespace dv::game
