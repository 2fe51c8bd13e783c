#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The crane rising, tilting its arm down and lifting a crate.
class LiftCrate : public Behaviour {
 public:
  SceneObject* Crane = nullptr;
  SceneObject* banda = nullptr;  // the arm
  SceneObject* dabba = nullptr;  // the crate
  void onFirstFrame() override;
  void inspect(Inspector& in) override;

 private:
  Sequence BandaMove();
};

}  // namespace dv::game
