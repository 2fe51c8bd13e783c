#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dv {

// Build and scene settings that are not saved keys: the ad configuration, the addresses the
// game opens or fetches, and its package identifier. The defaults serve the house-ads network
// and a cross-promotion server on this machine.
struct Settings {
  std::string sdkKey = "dairy-valley-house-ads";  // secret in a real build: never logged
  std::string bannerID = "house-banner";
  std::string rectBannerID = "house-mrec";
  std::string interstitialID = "house-interstitial";
  std::string rewardedID = "house-rewarded";
  std::string appOpenID = "house-app-open";
  // Screen anchors 0..8: top-left, top-centre, top-right, centred, centre-left, centre-right,
  // bottom-left, bottom-centre, bottom-right. The banner sits between the steering and pedal
  // controls; the medium rectangle sits left of the centred panels it comes with.
  int bannerPosition = 7;
  int RectBannerPosition = 4;
  std::string fetchURL = "http://127.0.0.1:8642/games.json";
  // A package identifier is appended to it.
  std::string storeURL = "https://play.google.com/store/apps/details?id=";
  std::string packageIdentifier = "com.dairyvalley.farm";
  std::string privacyPolicyURL = "https://dairyvalley.example.com/privacy";

  bool operator==(const Settings&) const = default;
};

// The largest settings file read; a real one is a few hundred bytes.
inline constexpr size_t kSettingsFileLimit = 64 * 1024;

// Reads the JSON object in text over out, key by key. An unknown key, or a value of the wrong
// type or outside its range, is logged on one line and leaves that field as it was. Returns
// false, with out unchanged and one log line naming source, when text is not a JSON object.
bool parseSettings(std::string_view text, const std::string& source, Settings& out);

// Reads the settings file at path (at most kSettingsFileLimit bytes) as parseSettings does.
// When the file cannot be read at all (missing, a folder, too large) returns false with out
// unchanged, and either sets *unreadable to why or, without it, logs one line.
bool loadSettings(const std::string& path, Settings& out, std::string* unreadable = nullptr);

// The settings of this run: the defaults until the app sets them.
const Settings& settings();
void setSettings(Settings value);

}  // namespace dv
