#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

class GameManager;

// The level's 300-second countdown, shown as mm:ss on its own object's text.
class TimeCount : public Behaviour {
 public:
  static inline TimeCount* instance = nullptr;

  float timeRemaining = 300;
  bool timerIsRunning = false;
  GameManager* gameManager = nullptr;
  bool LevelCompleteBool = false;
  bool TimeOver = false;
  bool TickSound = false;

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

  // "mm:ss" of whole minutes and seconds, each at least two digits.
  static std::string format(float seconds);

 private:
  void show(float seconds);
};

}  // namespace dv::game
