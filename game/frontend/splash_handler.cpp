#include "game/frontend/splash_handler.h"

#include "engine/ads/mediation_sdk.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {

const bool registered = [] {
  InspectorRegistry::global().registerType<SplashHandler>("SplashHandler");
  return true;
}();

constexpr double kAdWait = 6;    // seconds for the app-open ad to load
constexpr double kMenuWait = 1;  // seconds between offering the ad and opening the menu
constexpr int kMenuScene = 1;

}  // namespace

void SplashHandler::onFirstFrame() {
  startSequence(showAd());
}

Sequence SplashHandler::showAd() {
  if (AdsManager* ads = AdsManager::Instance())
    world().service<MediationSdk>().loadAppOpen(ads->appOpenID);
  else
    logWarning("splash: no ads manager; the app-open ad is skipped");
  co_await waitGame(kAdWait);
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdIfReady();
  co_await waitGame(kMenuWait);
  world().loadScene(kMenuScene);
}

}  // namespace dv::game
