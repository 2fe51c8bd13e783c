#pragma once

#include <string>
#include <string_view>

#include "engine/ads/ad_types.h"

namespace dv {

class MediationSdk;

// What fills and serves the SDK's ads: the house network in the game, a scripted one in
// tests. It runs on the main thread and tells the SDK what happened through
// MediationSdk::report; the SDK hands the events to the game in its next frame step.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual std::string_view name() const = 0;
  // The SDK key never leaves the network: it is not logged.
  virtual void initialize(const std::string& sdkKey) = 0;
  // Fetches an interstitial, rewarded or app-open ad for ad.adUnitId.
  virtual void load(const AdInfo& ad) = 0;
  // Puts a loaded full-screen ad on screen.
  virtual void show(const AdInfo& ad) = 0;
  // A banner or MRec view at an anchor; the network fetches its creative itself.
  virtual void createBanner(const AdInfo& ad, ScreenAnchor anchor) = 0;
  virtual void setBannerVisible(const AdInfo& ad, bool visible) = 0;
  // Once a frame, before the SDK hands out the events of the frame.
  virtual void frame() {}

  // Set by MediationSdk::setNetwork.
  void attach(MediationSdk& sdk) { sdk_ = &sdk; }

 protected:
  MediationSdk& sdk() const { return *sdk_; }

 private:
  MediationSdk* sdk_ = nullptr;
};

}  // namespace dv
