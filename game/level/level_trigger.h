#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

class GameManager;

// The level's goal volume: on the player's entry it runs the finale, pays the reward,
// advances the progress and brings up the level-complete panel.
class LevelTrigger : public Behaviour {
 public:
  SceneObject* CamOn = nullptr;   // may be empty
  SceneObject* CamEnd = nullptr;  // may be empty
  GameManager* LevelDone = nullptr;
  SceneObject* WalkDummy = nullptr;  // may be empty
  int LevelCoins = 0;

  void onTriggerEntered(Collider& other) override;
  void Level10Anim();
  void Level4Replay();
  void inspect(Inspector& in) override;

 private:
  Sequence PlayCut();
  Sequence PlayAdsAfterLevel();
  void payReward();
};

// Writes the level's name into the HUD text named "GameLevel".
class Level : public Behaviour {
 public:
  void UpdateLevel();
};

}  // namespace dv::game
