/*
 * Lets console scripts read the state of the ads and steer the network that serves them. The paths
 * are read-only fields over MediationSdk that look up their ad unit at each read. The command
 * works on the network behind the SDK and only when that is a HouseAdsNetwork; with another
 * network it reports an error and changes nothing.
 */
#include "app/console_ads.h"

#include <algorithm>
#include <array>

#include "app/console.h"
#include "game/core/settings.h"
#include "engine/ads/house_ads_network.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/monetisation/ads_manager.h"

namespace dv {

namespace {

// The SDK requests the console counts.
constexpr std::array<std::string_view, 11> kCounted{
    "interstitial.load", "interstitial.show", "rewarded.load", "rewarded.show",
    "appopen.load",      "appopen.show",      "banner.show",   "banner.hide",
    "mrec.show",         "mrec.hide",         "init"};

// The ad unit of a format: the manager's own, or the settings' before there is one.
std::string unitOf(AdFormat format) {
  // The instance pointer can still be set after its object is destroyed; such a manager counts as
  // none and the settings supply the unit.
  const game::AdsManager* m = game::AdsManager::_instance;
  if (m && m->object().destroyed()) m = nullptr;
  switch (format) {
    case AdFormat::Banner:
      return m ? m->bannerID : settings().bannerID;
    case AdFormat::MRec:
      return m ? m->rectBannerID : settings().rectBannerID;
    case AdFormat::Interstitial:
      return m ? m->interstitialID : settings().interstitialID;
    case AdFormat::Rewarded:
      return m ? m->rewardedID : settings().rewardedID;
    case AdFormat::AppOpen:
      return m ? m->appOpenID : settings().appOpenID;
  }
  return {};
}

// Null when the SDK runs on a network of another class, so callers must test the result.
HouseAdsNetwork* house(Console& c) {
  return dynamic_cast<HouseAdsNetwork*>(&c.world().service<MediationSdk>().network());
}

std::optional<Field> adsPath(Console& c, std::string_view rest, std::string& err) {
  MediationSdk& sdk = c.world().service<MediationSdk>();
  for (AdFormat f : {AdFormat::Banner, AdFormat::MRec})
    if (rest == formatName(f))
      return Field{
          // unitOf runs inside the getter, so a field follows a manager that appears or goes after
          // the path was resolved.
          [&sdk, f] { return Value::word(sdk.bannerVisible(f, unitOf(f)) ? "shown" : "hidden"); },
          {}};
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
    if (rest == formatName(f))
      return Field{
          [&sdk, f] { return Value::word(std::string(stateName(sdk.state(f, unitOf(f))))); }, {}};
  constexpr std::string_view kCount = "count.";
  // The request keeps its own dot: count.banner.show asks for banner.show, which must match a
  // table entry whole. An unlisted name is a path error, where a count of 0 would hide a typing
  // mistake.
  if (rest.substr(0, kCount.size()) == kCount) {
    std::string_view request = rest.substr(kCount.size());
    if (std::find(kCounted.begin(), kCounted.end(), request) != kCounted.end())
      return Field{
          // Copied into a string because request only views the path text, which may be gone when
          // the getter runs.
          [&sdk, name = std::string(request)] { return Value::integer(sdk.requestCount(name)); },
          {}};
  }
  err = "no path ads." + std::string(rest);
  return std::nullopt;
}

void adsCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1) return c.error("usage: ads fill|nofill|close|finish");
  HouseAdsNetwork* network = house(c);
  if (!network) return c.error("the ads are not served by the house network");
  if (a[0] == "fill" || a[0] == "nofill") return network->setFill(a[0] == "fill");
  if (a[0] == "close") {
    // False means there was nothing to close. That is reported as an error, so a script expecting
    // an ad on screen ends with a failure status.
    if (!network->closeFullscreen()) c.error("no full-screen ad on screen");
    return;
  }
  if (a[0] == "finish") {
    if (!network->finishVideo()) c.error("no rewarded video on screen");
    return;
  }
  c.error("usage: ads fill|nofill|close|finish");
}

}  // namespace

void addAdsPaths(Console& console) {
  console.addPath("ads", adsPath);
  console.addCommand("ads", adsCommand);
}

}  // namespace dv
