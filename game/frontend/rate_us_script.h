#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace dv {
class Image;
class SceneObject;
}  // namespace dv

namespace dv::game {

// The gameplay scene's rate-us prompt. Counting the scene's starts in this run, it opens its
// popup on every N-th start (the first time at start N + 1) and stands the game still until
// the player rates the game or puts it off. Once rated it never asks again; offline it skips
// that turn. Leaving the scene with the popup open lets the game run again.
class RateUsScript : public Behaviour {
 public:
  static inline RateUsScript* instance = nullptr;  // the newest one
  Image* blackTexture = nullptr;  // the popup's backdrop; takes taps once the popup opens
  SceneObject* rateUsPopUp = nullptr;
  bool isCounterBased = false;        // false: the popup never opens by itself
  int32_t afterHowMuchIteration = 4;  // N, in gameplay-scene starts
  // Starts left until the popup; in memory only, so every launch counts afresh.
  static inline int32_t iterationCounter = 0;

  // The controller's first frame sets the time scale to 1; ours runs after it, so that the
  // popup's pause holds.
  int executionPriority() const override { return 1; }

  void ShowRateUsPopUp();
  void HideRateUs();
  void rateUsButton();
  void WillRateUsLaterButton();

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

 private:
  void resume();

  // The open popup holds the game still; a scene change (the back key) must not carry that
  // into the next scene.
  bool holding_ = false;
};

}  // namespace dv::game
