/*
 * Passes the ad test screen's buttons on to the ads manager and counts the rewards granted. Each
 * button looks the manager up anew, and a reward comes back through the manager's event, not from
 * the call that asked for the video.
 */
#include "game/monetisation/sample_scene.h"

#include <string>

#include "engine/math/saturate.h"
#include "engine/ui/text.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {
const bool kTypeRegistered = [] {
  InspectorRegistry::global().registerType<SampleScene>("SampleScene");
  return true;
}();
}  // namespace

void SampleScene::onEnabled() {
  // This object's address is the key by which onDisabled removes the handler; the handler captures
  // `this`, so it must not outlive the object.
  AdsManager::OnRewardedVideoCompleted.add(this, [this] { RewardComplete(); });
}

void SampleScene::onDisabled() {
  AdsManager::OnRewardedVideoCompleted.remove(this);
}

void SampleScene::RewardComplete() {
  // Stops at the largest int, where a plain increment would overflow.
  countReward = saturatingAdd(countReward, 1);
  if (rewardText) rewardText->text = std::to_string(countReward);
}

// A screen without a manager has no ads to try: the buttons then do nothing.
void SampleScene::ShowMainBanner() {
  if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
}

void SampleScene::ShowRectBanner() {
  if (auto* ads = AdsManager::Instance()) ads->ShowRectBanner();
}

void SampleScene::ShowInterstitial() {
  if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void SampleScene::ShowRewarded() {
  if (auto* ads = AdsManager::Instance()) ads->ShowRewarded();
}

void SampleScene::HideBanner() {
  // One button hides both banners, though each has its own button to show it.
  if (auto* ads = AdsManager::Instance()) {
    ads->HideBanner();
    ads->HideRectBanner();
  }
}

void SampleScene::inspect(Inspector& in) {
  in.field("rewardText", rewardText);
  in.field("countReward", countReward);
}

}  // namespace dv::game
