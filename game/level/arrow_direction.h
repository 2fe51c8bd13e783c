#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// Keeps its object facing a target.
class ArrowDirection : public Behaviour {
 public:
  SceneObject* target = nullptr;
  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv::game
