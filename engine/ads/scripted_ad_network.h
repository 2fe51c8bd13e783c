#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/mediation_sdk.h"

namespace dv {

// An ad network for tests: it records every request and decides nothing by itself. The test
// says how each load ends and what each ad on screen does; the SDK then reports it as it
// would a real network's answer, and the events reach the game in the next frame step.
class ScriptedAdNetwork : public AdNetwork {
 public:
  struct Request {
    enum class Kind { Initialize, Load, Show, CreateBanner, ShowBanner, HideBanner };
    Kind kind;
    AdInfo ad;
    double gameTime = 0;  // Time::game when it was made
    double realTime = 0;
  };

  std::string_view name() const override { return "scripted"; }
  void initialize(const std::string& sdkKey) override;
  void load(const AdInfo& ad) override;
  void show(const AdInfo& ad) override;
  void createBanner(const AdInfo& ad, ScreenAnchor anchor) override;
  void setBannerVisible(const AdInfo& ad, bool visible) override;

  const std::vector<Request>& requests() const { return requests_; }
  // The requests of one kind (and format), oldest first.
  std::vector<Request> requests(Request::Kind kind) const;
  std::vector<Request> requests(Request::Kind kind, AdFormat format) const;
  const std::string& sdkKey() const { return sdkKey_; }
  int pendingLoads(AdFormat format) const;
  // The full-screen ad the SDK put on screen and the test has not closed or failed.
  std::optional<AdInfo> onScreen() const { return onScreen_; }

  // Outcomes. Each returns false when there is nothing of that kind to decide.
  bool finishInitialization();
  // Ends the oldest pending load of the format (banners and MRecs included).
  bool fillLoad(AdFormat format, std::string creative = "scripted-creative");
  bool failLoad(AdFormat format, AdError error = {AdError::NoFill, "no fill"});
  // About the full-screen ad on screen.
  bool display();
  bool failDisplay(AdError error = {-1, "display failed"});
  bool click();
  bool payRevenue(double dollars);
  bool grantReward(AdReward reward = {"coins", 1});
  bool close();
  // About a banner or MRec that was created.
  bool clickView(AdFormat format);
  bool payViewRevenue(AdFormat format, double dollars);
  bool expand();
  bool collapse();

 private:
  void record(Request::Kind kind, const AdInfo& ad);
  std::optional<AdInfo> takeLoad(AdFormat format);
  const AdInfo* view(AdFormat format) const;

  std::string sdkKey_;
  std::vector<Request> requests_;
  std::deque<AdInfo> pending_;  // loads in the order they were asked for
  std::vector<AdInfo> views_;   // banners and MRecs, as created
  std::optional<AdInfo> onScreen_;
};

}  // namespace dv
