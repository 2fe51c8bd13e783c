#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv::game {

// One level's registry of goal markers and parking props, on its level root.
class LevelFiveScript : public Behaviour {
 public:
  static inline LevelFiveScript* instance = nullptr;

  std::vector<SceneObject*> Pickuppoints;  // entry 0 is the live goal
  std::vector<SceneObject*> ParkObject;

  void onFirstFrame() override;
  void onDestroyed() override;
  // Arms the first pickup point only: its collider and its arrow aim.
  void ReplaySetting();
  void inspect(Inspector& in) override;
};

// Turns the guidance arrow towards this pickup point every frame while enabled.
class ArrowDestination : public Behaviour {
 public:
  SceneObject* Arrow = nullptr;

  void onFrame() override;
  void inspect(Inspector& in) override;
};

}  // namespace dv::game
