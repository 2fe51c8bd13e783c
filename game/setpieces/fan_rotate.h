#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Spins its object about one of its own axes; on a physics body only while it moves faster
// than 1 m/s (wheels, fans on vehicles).
class FanRotate : public Behaviour {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  Axis RotateAxis = Axis::Y;
  int speed = 90;  // degrees per second
  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv::game
