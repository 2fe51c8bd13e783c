/*
 * Creates the ads manager's object in the given world and fills it from the settings.
 */
#include "scenes/ads_setup.h"

#include "game/core/settings.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/monetisation/ads_manager.h"

namespace dv {

game::AdsManager& createAdsManager(World& world) {
  const Settings& s = settings();
  // The fields below are set after addBehaviour returns, so code that runs inside that call sees
  // their defaults, not the settings.
  auto& m = world.createObject("AdsManager").addBehaviour<game::AdsManager>();
  m.sdkKey = s.sdkKey;
  // The settings reader keeps both anchors within 0..8.
  m.RectBannerPosition = static_cast<ScreenAnchor>(s.RectBannerPosition);
  m.rectBannerID = s.rectBannerID;
  m.bannerPosition = static_cast<ScreenAnchor>(s.bannerPosition);
  m.appOpenID = s.appOpenID;
  m.bannerID = s.bannerID;
  m.interstitialID = s.interstitialID;
  m.rewardedID = s.rewardedID;
  return m;
}

}  // namespace dv
