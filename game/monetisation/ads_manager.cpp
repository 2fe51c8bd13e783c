/*
 * Turns SDK events into a self-renewing supply of ads. onCreate claims the static instance, starts
 * the SDK and calls Initialiaze, which subscribes the handlers and asks for the first ads. From
 * then on the events drive the loading: a closed or undisplayable ad loads the next one, and a
 * failed load is repeated through a delayed sequence. Rewards leave through the static
 * OnRewardedVideoCompleted list, not through this object.
 */
#include "game/monetisation/ads_manager.h"

#include "engine/ads/mediation_sdk.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace dv::game {

namespace {

// A failed load is asked for again after this long, in game time, without end.
constexpr double kRetrySeconds = 3;

const bool kTypeRegistered = [] {
  InspectorRegistry::global().registerType<AdsManager>("AdsManager", &AdsManager::_instance);
  return true;
}();

}  // namespace

// The pointer can still be set while its object is already marked destroyed, so both are checked.
bool AdsManager::instanceAlive() {
  return _instance && !_instance->object().destroyed();
}

void AdsManager::registerSelf() {
  _instance = this;
  object().keepAcrossLoads();
}

// A stale pointer is dropped first, then the current world is searched and the first enabled,
// active manager is registered. This lets a caller get the manager even before its onCreate has
// run.
AdsManager* AdsManager::Instance() {
  if (instanceAlive()) return _instance;
  _instance = nullptr;
  if (!World::hasCurrent()) return nullptr;
  for (Behaviour* b : World::current().behaviours()) {
    auto* manager = dynamic_cast<AdsManager*>(b);
    if (manager && manager->enabled() && manager->object().activeInScene()) {
      manager->registerSelf();
      break;
    }
  }
  return _instance;
}

MediationSdk& AdsManager::sdk() const {
  return world().service<MediationSdk>();
}

void AdsManager::onCreate() {
  // There are three cases: no living instance, so this one registers; another living instance, so
  // this object goes; or this one already registered by Instance(), which falls through to the
  // setup below.
  if (!instanceAlive()) {
    registerSelf();
  } else if (_instance != this) {
    object().destroy();
    return;
  }
  MediationSdk& ads = sdk();
  ads.initialized.add(this, [] {});
  ads.setSdkKey(sdkKey);
  ads.initialize();
  Initialiaze();
}

// Handlers are added before the matching load call, so that the load's outcome finds them in
// place. All carry this as their owner, which lets onDestroyed remove them in one call.
void AdsManager::Initialiaze() {
  MediationSdk& ads = sdk();
  auto& i = ads.interstitial;
  i.loaded.add(this, [](const AdInfo&) {});
  // The retry goes through a sequence instead of loading at once, so repeated failures are spaced
  // by kRetrySeconds and do not turn into a tight loop of requests.
  i.loadFailed.add(
      this, [this](const std::string&, const AdError&) { startSequence(retryInterstitial()); });
  i.displayed.add(this, [](const AdInfo&) {});
  i.clicked.add(this, [](const AdInfo&) {});
  // A shown interstitial is used up, so its closing asks for the next one; a failed display does
  // the same.
  i.hidden.add(this, [this](const AdInfo&) { LoadInterstitial(); });
  i.displayFailed.add(this, [this](const AdInfo&, const AdError&) { LoadInterstitial(); });
  LoadInterstitial();

  auto& r = ads.rewarded;
  r.loaded.add(this, [](const AdInfo&) {});
  r.loadFailed.add(this,
                   [this](const std::string&, const AdError&) { startSequence(retryRewarded()); });
  r.displayed.add(this, [](const AdInfo&) {});
  r.clicked.add(this, [](const AdInfo&) {});
  r.revenuePaid.add(this, [](const AdInfo&) {});
  r.hidden.add(this, [this](const AdInfo&) { LoadRewardedAd(); });
  r.displayFailed.add(this, [this](const AdInfo&, const AdError&) { LoadRewardedAd(); });
  // The reward reaches the game only through the list; successAction is not called.
  r.rewardReceived.add(this, [](const AdInfo&, const AdReward&) { OnRewardedVideoCompleted(); });
  LoadRewardedAd();

  ads.createBanner(bannerID, bannerPosition);
  ads.createMRec(rectBannerID, RectBannerPosition);

  auto& m = ads.mrec;
  m.loaded.add(this, [](const AdInfo&) {});
  m.loadFailed.add(this, [](const std::string&, const AdError&) {});
  m.clicked.add(this, [](const AdInfo&) {});
  m.revenuePaid.add(this, [](const AdInfo&) {});
  m.expanded.add(this, [](const AdInfo&) {});
  m.collapsed.add(this, [](const AdInfo&) {});
}

Sequence AdsManager::retryInterstitial() {
  co_await waitGame(kRetrySeconds);
  LoadInterstitial();
}

Sequence AdsManager::retryRewarded() {
  co_await waitGame(kRetrySeconds);
  LoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
  sdk().loadInterstitial(interstitialID);
}

void AdsManager::LoadRewardedAd() {
  sdk().loadRewarded(rewardedID);
}

void AdsManager::ShowInterstitial() {
  // When nothing is ready the call does nothing, and the caller is not told.
  if (sdk().isInterstitialReady(interstitialID)) sdk().showInterstitial(interstitialID);
}

void AdsManager::ShowRewarded() {
  if (sdk().isRewardedReady(rewardedID)) sdk().showRewarded(rewardedID);
}

// Both callbacks replace those of the previous call. If no video is ready, a load is requested and
// Fail runs before this method returns; an empty Fail is skipped.
void AdsManager::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (sdk().isRewardedReady(rewardedID)) {
    ShowRewarded();
    return;
  }
  LoadRewardedAd();
  if (failAction) failAction();
}

bool AdsManager::isRewardedAvailable() {
  return sdk().isRewardedReady(rewardedID);
}

void AdsManager::ShowBanner() {
  sdk().showBanner(bannerID);
}

void AdsManager::HideBanner() {
  sdk().hideBanner(bannerID);
}

void AdsManager::ShowRectBanner() {
  sdk().showMRec(rectBannerID);
}

void AdsManager::HideRectBanner() {
  sdk().hideMRec(rectBannerID);
}

// One call either shows or loads, not both. A resume that finds no ad ready only requests one,
// which a later resume can then show.
void AdsManager::ShowAdIfReady() {
  if (sdk().isAppOpenReady(appOpenID))
    sdk().showAppOpen(appOpenID);
  else
    sdk().loadAppOpen(appOpenID);
}

void AdsManager::onAppPaused(bool paused) {
  if (!paused) ShowAdIfReady();
}

void AdsManager::onDestroyed() {
  // A duplicate that destroyed itself also comes through here, and must not clear the surviving
  // manager's registration.
  if (_instance == this) _instance = nullptr;
  // The handlers capture this, so they must not outlast it. The service is looked up in the form
  // that may return null, since it can be absent by now.
  if (auto* ads = world().findService<MediationSdk>()) ads->unsubscribe(this);
}

void AdsManager::inspect(Inspector& in) {
  // The SDK key is a secret of the build: the console does not show it.
  in.field("RectBannerPosition", RectBannerPosition);
  in.field("rectBannerID", rectBannerID);
  in.field("bannerPosition", bannerPosition);
  in.field("appOpenID", appOpenID);
  in.field("bannerID", bannerID);
  in.field("interstitialID", interstitialID);
  in.field("rewardedID", rewardedID);
}

}  // namespace dv::game
