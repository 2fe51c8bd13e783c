/*
 * Counts down the scene's starts and stops the time scale while the popup is open. The counter is
 * static and so outlives each instance, while holding_ records that this object stopped the time,
 * so that onDestroyed undoes only its own pause. Either button goes through resume before
 * HideRateUs.
 */
#include "game/frontend/rate_us_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/saturate.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/image.h"
#include "game/core/pref_keys.h"
#include "game/core/settings.h"
#include "game/level/game_manager.h"

namespace dv::game {

namespace {

const bool kTypeRegistered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<RateUsScript>("RateUsScript", &RateUsScript::instance);
  r.registerStatic("RateUsScript", "iterationCounter", RateUsScript::iterationCounter);
  return true;
}();

}  // namespace

void RateUsScript::onCreate() {
  instance = this;
}

void RateUsScript::onDestroyed() {
  // A newer instance may already have taken the pointer, which must then stay.
  if (instance == this) instance = nullptr;
  if (holding_) Time::scale = 1;
}

void RateUsScript::onFirstFrame() {
  if (!isCounterBased) return;
  if (iterationCounter == 1) ShowRateUsPopUp();
  // With 4 set, start 1 finds 0 and stores 4, starts 2 to 4 bring it down to 1, and start 5 opens
  // the popup and stores 4 again. A turn skipped in ShowRateUsPopUp is counted all the same.
  iterationCounter = saturatingAdd(iterationCounter, -1);
  if (iterationCounter <= 0) iterationCounter = afterHowMuchIteration;
}

void RateUsScript::ShowRateUsPopUp() {
  // Both checks come before the time stops, so a skipped prompt leaves the game running.
  if (prefs().getInt(keys::IsWeRated) != 0) return;
  if (!platform().reachable()) return;
  if (blackTexture) blackTexture->raycastTarget = true;
  if (rateUsPopUp) rateUsPopUp->setActive(true);
  Time::scale = 0;
  holding_ = true;
}

// Does not restart the time: the button handlers run resume first.
void RateUsScript::HideRateUs() {
  if (rateUsPopUp) rateUsPopUp->setActive(false);
}

// Both buttons: the game runs again and the controller's click sounds, heard even while the
// listener is paused or silent.
void RateUsScript::resume() {
  Time::scale = 1;
  holding_ = false;
  AudioSource* click = GameManager::instance ? GameManager::instance->Clicksss : nullptr;
  if (!click) return;
  click->ignoreListenerVolume = true;
  click->ignoreListenerPause = true;
  if (keys::isOn(prefs(), keys::Sounds)) click->play();
}

void RateUsScript::rateUsButton() {
  resume();
  prefs().setInt(keys::IsWeRated, 1);
  platform().openLink(settings().storeURL + settings().packageIdentifier);
  HideRateUs();
}

void RateUsScript::WillRateUsLaterButton() {
  resume();
  HideRateUs();
}

void RateUsScript::inspect(Inspector& in) {
  in.field("blackTexture", blackTexture);
  in.field("rateUsPopUp", rateUsPopUp);
  in.field("isCounterBased", isCounterBased);
  in.field("afterHowMuchIteration", afterHowMuchIteration);
}

}  // namespace dv::game
