#pragma once

#include <functional>
#include <string>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_types.h"
#include "engine/core/behaviour.h"

namespace dv {

class MediationSdk;

namespace game {

// The game's one wrapper of the mediation SDK: starts it, keeps an interstitial and a rewarded
// video loaded, creates the two banners, and offers fire-and-forget ad calls to every screen
// through Instance(). It lives on an object kept across scene loads; a second one removes
// itself.
class AdsManager : public Behaviour {
 public:
  using CompleteRewarded = AdEvent<>::Handler;

  // Set by the scene; none has a value here.
  std::string sdkKey;
  ScreenAnchor RectBannerPosition{};
  std::string rectBannerID;
  ScreenAnchor bannerPosition{};
  std::string appOpenID;
  std::string bannerID;
  std::string interstitialID;
  std::string rewardedID;

  // Told once for every reward a rewarded video grants. Subscribers add themselves with
  // their own address as the owner and remove themselves with it.
  static inline AdEvent<> OnRewardedVideoCompleted;
  static inline AdsManager* _instance = nullptr;

  std::function<void()> successAction;
  std::function<void()> failAction;

  // The registered manager, found and registered on first use; nullptr when there is none.
  // Never creates one.
  static AdsManager* Instance();

  void Initialiaze();
  void LoadInterstitial();
  void LoadRewardedAd();
  void ShowInterstitial();
  void ShowRewarded();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  bool isRewardedAvailable();
  void ShowBanner();
  void HideBanner();
  void ShowRectBanner();
  void HideRectBanner();
  void ShowAdIfReady();

  void onCreate() override;
  void onAppPaused(bool paused) override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

 private:
  static bool instanceAlive();
  void registerSelf();
  MediationSdk& sdk() const;
  Sequence retryInterstitial();
  Sequence retryRewarded();
};

}  // namespace game
}  // namespace dv
