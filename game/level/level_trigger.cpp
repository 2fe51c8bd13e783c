/*
 * Runs the end of a level when a collider tagged "Player" enters the trigger. onTriggerEntered
 * shuts down the controls and the goal, then starts PlayCut, which pays the coins, plays the
 * closing shots and moves the progress on; PlayAdsAfterLevel follows and ends with the next-level
 * panel. Level10Anim reaches the same panel without the shots. The steps share the GameManager in
 * LevelDone, the static currentLevel and the TimeCount instance.
 */
#include "game/level/level_trigger.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/text.h"
#include "game/core/audio_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/level/game_manager.h"
#include "game/level/level_five_script.h"
#include "game/level/time_count.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<LevelTrigger>("LevelTrigger");
  return true;
}();
}  // namespace

void LevelTrigger::onTriggerEntered(Collider& other) {
  if (other.object().tag() != "Player") return;
  GameManager* gm = LevelDone;
  if (!gm) return;
  if (gm->CoinsEffect && !gm->Vehicles.empty() && gm->Vehicles[0]) {
    gm->CoinsEffect->setParent(gm->Vehicles[0], true);
    // Set after the parent change, because a local position is relative to the new parent.
    gm->CoinsEffect->transform().setLocalPosition({0, 3.2f, 0});
  }
  int level = GameManager::currentLevel;
  if (level < 0 || level > 9) return;
  hide(gm->CarControls);
  if (soundsOn() && gm->LevelCom) gm->LevelCom->play();
  if (keys::isOn(prefs(), keys::VibrateMode)) platform().vibrate();
  if (auto* script = LevelFiveScript::instance) {
    if (!script->Pickuppoints.empty() && script->Pickuppoints[0]) {
      SceneObject* goal = script->Pickuppoints[0];
      if (auto* aim = goal->get<ArrowDestination>()) aim->setEnabled(false);
      if (auto* box = goal->get<BoxCollider>()) box->setEnabled(false);
    }
    if (!script->ParkObject.empty()) hide(script->ParkObject[0]);
  }
  // Turned off so that a later entry does not finish the level again; Level4Replay turns them back
  // on.
  for (auto* c : object().getAll<Collider>())
    if (c->isTrigger()) c->setEnabled(false);
  for (auto* v : gm->Vehicles)
    if (v)
      if (auto* body = v->get<RigidBody>()) body->setDrag(7);
  // Without GameBool the entry ends here: the controls are hidden and the drag raised, but no
  // coins are paid.
  if (!gm->GameBool) return;
  if (AudioManager::instance && keys::isOn(prefs(), keys::VibrateMode))
    AudioManager::instance->Vibrate();
  hide(gm->TimerObject);
  startSequence(PlayCut());
}

void LevelTrigger::payReward() {
  LevelCoins = keys::addCoins(prefs(), keys::Cash, 100);
  if (LevelDone && LevelDone->CoinsCollected)
    LevelDone->CoinsCollected->text = std::to_string(LevelCoins);
}

Sequence LevelTrigger::PlayCut() {
  GameManager* gm = LevelDone;
  TimeCount* timer = TimeCount::instance;
  // A time-out wins over the finish: the flag is cleared, so that it does not block a later run,
  // and the sequence ends before coins are paid.
  if (timer && timer->TimeOver) {
    timer->TimeOver = false;
    co_return;
  }
  hide(gm->minimapimage);
  gm->MinimapCheck = false;
  hide(gm->CarControls);
  hide(gm->OptionsButton);
  hide(gm->ResetButton);
  hide(gm->TimeDisplay);
  hide(gm->TPSContorls);
  payReward();
  // The coins are already paid here; with TimeComplete set there are no closing shots and
  // currentLevel stays as it is.
  if (gm->TimeComplete) {
    if (timer) timer->timeRemaining = 300;
    keys::raiseLevelAt(prefs(), GameManager::currentLevel);
    co_return;
  }
  // Set before the first wait, so that both flags hold throughout the closing shots.
  if (timer) {
    timer->timerIsRunning = false;
    timer->LevelCompleteBool = true;
  }
  co_await waitGame(1);
  hide(gm->Characterl);
  hide(gm->CamCharacterl);
  auto hideVehiclesAndCoins = [gm] {
    for (auto* v : gm->Vehicles) hide(v);
    hide(gm->CoinsEffect);
  };
  int level = GameManager::currentLevel;
  // Indices are 0-based: these are the levels labelled 3, 6, 7, 8 and 10. Their shots take 5 + 5
  // seconds; the others take 3, and 3 more only when CamEnd is set.
  bool walkingFinale = level == 2 || level == 5 || level == 6 || level == 7 || level == 9;
  if (walkingFinale) {
    show(WalkDummy);
    hideVehiclesAndCoins();
    co_await waitGame(5);
    hide(WalkDummy);
    show(CamEnd);
    co_await waitGame(5);
  } else {
    show(WalkDummy);
    show(CamOn);
    hideVehiclesAndCoins();
    co_await waitGame(3);
    hide(WalkDummy);
    hide(CamOn);
    if (CamEnd) {
      show(CamEnd);
      co_await waitGame(3);
    }
  }
  // Started without being awaited, so the progress below is saved without waiting out its 2.5
  // seconds.
  startSequence(PlayAdsAfterLevel());
  // Index 9 is the last level and stays. Finishing index 3 makes currentLevel 4, and that new
  // value is what raiseLevelAt receives, so the order matters.
  if (GameManager::currentLevel >= 9)
    show(gm->GameEndedPanel);
  else
    GameManager::currentLevel += 1;
  if (timer) timer->timeRemaining = 300;
  keys::raiseLevelAt(prefs(), GameManager::currentLevel);
}

Sequence LevelTrigger::PlayAdsAfterLevel() {
  if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  co_await waitGame(2.5);
  // Looked up again, since the manager may have changed during the wait.
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowInterstitial();
    ads->ShowRectBanner();
  }
  // Outside the ads check, so the way onward does not depend on an ads manager.
  if (LevelDone) show(LevelDone->PLAYNEXTLEVEL);
}

void LevelTrigger::Level10Anim() {
  GameManager* gm = LevelDone;
  if (!gm) return;
  payReward();
  if (gm->TimeOutttt) gm->TimeOutttt->stop();
  AudioListener::volume = 0;
  AudioListener::paused = true;
  hide(gm->OptionsButton);
  hide(gm->ResetButton);
  hide(gm->minimapimage);
  hide(gm->CarControls);
  hide(gm->TimeDisplay);
  startSequence(PlayAdsAfterLevel());
  show(gm->CarControls);
  TimeCount* timer = TimeCount::instance;
  // With TimeComplete set the level number stays; otherwise it moves on, but not past 9.
  if (!gm->TimeComplete) {
    if (timer) {
      timer->timerIsRunning = false;
      timer->LevelCompleteBool = true;
    }
    if (GameManager::currentLevel < 9) GameManager::currentLevel += 1;
  }
  if (timer) timer->timeRemaining = 300;
  keys::raiseLevelAt(prefs(), GameManager::currentLevel);
}

void LevelTrigger::Level4Replay() {
  for (auto* c : object().getAll<Collider>())
    if (c->isTrigger()) c->setEnabled(true);
}

void LevelTrigger::inspect(Inspector& in) {
  in.field("CamOn", CamOn);
  in.field("CamEnd", CamEnd);
  in.field("LevelDone", LevelDone);
  in.field("WalkDummy", WalkDummy);
  in.field("LevelCoins", LevelCoins);
}

void Level::UpdateLevel() {
  SceneObject* label = world().find("GameLevel");
  if (!label) return;
  // Widened before 1 is added, so that the largest int cannot overflow; index 0 reads "Level 1".
  if (auto* text = label->get<Text>())
    text->text = "Level " + std::to_string(static_cast<long long>(GameManager::currentLevel) + 1);
}

}  // namespace dv::game
