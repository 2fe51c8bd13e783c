#pragma once

#include <string>
#include <string_view>

namespace dv {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

// Where the SDK places a banner or an MRec; stored as 0..8 in this order.
enum class ScreenAnchor {
  TopLeft,
  TopCentre,
  TopRight,
  Centred,
  CentreLeft,
  CentreRight,
  BottomLeft,
  BottomCentre,
  BottomRight,
};

// What the SDK knows of one ad unit at a moment.
enum class AdState { None, Loading, Ready, Showing };

// The ad an event is about.
struct AdInfo {
  AdFormat format = AdFormat::Banner;
  std::string adUnitId;
  std::string network;   // the network that filled or serves it
  std::string creative;  // which creative the network chose; empty before a fill
  std::string placement;
  double revenue = 0;  // US dollars for this impression, when the network reports it
};

struct AdError {
  enum Code { NoFill = 204, NoNetwork = -1009, NotReady = -24, AlreadyShowing = -23 };
  int code = 0;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

// "interstitial", "rewarded", ... as the console and the request counts name them.
std::string_view formatName(AdFormat format);
std::string_view stateName(AdState state);
bool isFullscreen(AdFormat format);

}  // namespace dv
