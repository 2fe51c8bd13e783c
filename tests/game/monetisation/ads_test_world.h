#pragma once

#include <memory>
#include <string>

#include "engine/ads/mediation_sdk.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

// A world whose SDK is served by a scripted network, with helpers to place managers in it.
struct AdsTestWorld {
  World world;
  MediationSdk& sdk = world.service<MediationSdk>();
  ScriptedAdNetwork* net = nullptr;

  AdsTestWorld() {
    auto owned = std::make_unique<ScriptedAdNetwork>();
    net = owned.get();
    sdk.setNetwork(std::move(owned));
  }

  // A manager as the scene sets it up: fields first, then its creation.
  AdsManager& addManager(const std::string& objectName = "AdsManager") {
    AdsManager* m = nullptr;
    world.build([&] {
      m = &world.createObject(objectName).addBehaviour<AdsManager>();
      m->sdkKey = "test-key";
      m->bannerID = "banner";
      m->bannerPosition = ScreenAnchor::BottomCentre;
      m->rectBannerID = "mrec";
      m->RectBannerPosition = ScreenAnchor::CentreLeft;
      m->interstitialID = "inter";
      m->rewardedID = "rv";
      m->appOpenID = "open";
    });
    return *m;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace dv::game
