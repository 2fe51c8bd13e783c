/*
 * Ends the level when the player enters the volume: it stops the timer, shows the ad popup, then
 * runs a timed sequence to the fail panel. Raising TimeOver also lets GameManager's frame check
 * start its own time-out failure.
 */
#include "game/level/fail_collide.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/core/scene_actions.h"
#include "game/level/game_manager.h"
#include "game/level/time_count.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

void FailCollide::onTriggerEntered(Collider& other) {
  if (other.object().tag() != "Player") return;
  if (TimeCount* timer = TimeCount::instance) {
    timer->TimeOver = true;
    timer->timerIsRunning = false;
  }
  startSequence(Failure());
  if (GameManager* gm = GameManager::instance) show(gm->loadingAdPopUp);
}

Sequence FailCollide::Failure() {
  co_await waitGame(2.5);
  if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
  // Read after the wait, because a manager destroyed meanwhile has cleared its instance.
  GameManager* gm = GameManager::instance;
  if (gm) hide(gm->loadingAdPopUp);
  if (auto* ads = AdsManager::Instance()) ads->ShowRectBanner();
  if (gm) {
    show(gm->FailLevel);
    if (gm->FailSound) gm->FailSound->play();
  }
  co_await waitGame(2);
}

}  // namespace dv::game
