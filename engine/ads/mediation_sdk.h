#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"
#include "engine/core/subsystem.h"

namespace dv {

class World;

// The advertising mediation SDK of a world (`world.service<MediationSdk>()`): the requests
// the game may make and the events it may subscribe to. Requests are keyed by ad unit id and
// never block; what becomes of them arrives later as events, always on the main thread in
// the first frame step after the network reported it. The SDK keeps the state of every ad
// unit (loading, ready, on screen), so a caller asks it rather than remembering.
class MediationSdk : public Subsystem {
 public:
  // Served by the house network until setNetwork replaces it.
  explicit MediationSdk(World& world);
  ~MediationSdk() override;
  MediationSdk(const MediationSdk&) = delete;
  MediationSdk& operator=(const MediationSdk&) = delete;

  void setNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork& network() const { return *network_; }

  // Requests.
  void setSdkKey(std::string key);
  // Without a list of ad units; requests that follow are accepted while it is under way.
  void initialize();
  void createBanner(const std::string& adUnitId, ScreenAnchor anchor);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void createMRec(const std::string& adUnitId, ScreenAnchor anchor);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);
  void loadInterstitial(const std::string& adUnitId) { load(AdFormat::Interstitial, adUnitId); }
  bool isInterstitialReady(const std::string& adUnitId) {
    return isReady(AdFormat::Interstitial, adUnitId);
  }
  void showInterstitial(const std::string& adUnitId, std::string placement = {},
                        std::string customData = {}) {
    show(AdFormat::Interstitial, adUnitId, std::move(placement), std::move(customData));
  }
  void loadRewarded(const std::string& adUnitId) { load(AdFormat::Rewarded, adUnitId); }
  bool isRewardedReady(const std::string& adUnitId) {
    return isReady(AdFormat::Rewarded, adUnitId);
  }
  void showRewarded(const std::string& adUnitId, std::string placement = {},
                    std::string customData = {}) {
    show(AdFormat::Rewarded, adUnitId, std::move(placement), std::move(customData));
  }
  void loadAppOpen(const std::string& adUnitId) { load(AdFormat::AppOpen, adUnitId); }
  bool isAppOpenReady(const std::string& adUnitId) { return isReady(AdFormat::AppOpen, adUnitId); }
  void showAppOpen(const std::string& adUnitId, std::string placement = {},
                   std::string customData = {}) {
    show(AdFormat::AppOpen, adUnitId, std::move(placement), std::move(customData));
  }

  // Events. Banners and app-open ads raise none.
  AdEvent<> initialized;
  struct InterstitialEvents {
    AdEvent<const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;  // ad unit id, why
    AdEvent<const AdInfo&> displayed;
    AdEvent<const AdInfo&> clicked;
    AdEvent<const AdInfo&> hidden;
    AdEvent<const AdInfo&, const AdError&> displayFailed;
  } interstitial;
  struct RewardedEvents {
    AdEvent<const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;
    AdEvent<const AdInfo&> displayed;
    AdEvent<const AdInfo&> clicked;
    AdEvent<const AdInfo&> revenuePaid;
    AdEvent<const AdInfo&> hidden;
    AdEvent<const AdInfo&, const AdError&> displayFailed;
    AdEvent<const AdInfo&, const AdReward&> rewardReceived;
  } rewarded;
  struct MRecEvents {
    AdEvent<const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;
    AdEvent<const AdInfo&> clicked;
    AdEvent<const AdInfo&> revenuePaid;
    AdEvent<const AdInfo&> expanded;
    AdEvent<const AdInfo&> collapsed;
  } mrec;
  // Drops every handler `owner` added to any event.
  void unsubscribe(const void* owner);

  // What the network reports. The unit's state changes now; the event (if the format has
  // one) reaches its handlers in the next frame step.
  enum class Outcome {
    Initialized,
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    RevenuePaid,
    Hidden,
    RewardReceived,
    Expanded,
    Collapsed,
  };
  void report(Outcome outcome, const AdInfo& ad = {}, const AdError& error = {},
              const AdReward& reward = {});

  // Bookkeeping, for the console and tests.
  AdState state(AdFormat format, const std::string& adUnitId) const;
  bool bannerVisible(AdFormat format, const std::string& adUnitId) const;
  // How many times a request was made since start, by name: "init", "sdkkey",
  // "banner.create", "banner.show", "banner.hide", the same for "mrec", and "load", "ready"
  // and "show" after "interstitial.", "rewarded." and "appopen.".
  int requestCount(std::string_view request) const;
  bool initializationStarted() const { return initStarted_; }
  bool isInitialized() const { return initDone_; }
  // Events reported and not yet handed out.
  size_t pendingEvents() const { return queue_.size(); }

  // Frame step 1: the network's frame, then this frame's events.
  void beginFrame() override;

 private:
  struct Unit {
    AdState loadState = AdState::None;  // None, Loading or Ready
    bool showing = false;
    bool created = false;  // banners and MRecs
    bool visible = false;
    ScreenAnchor anchor = ScreenAnchor::TopLeft;
    AdInfo ready;  // what the network filled, while Ready
  };
  using Key = std::pair<AdFormat, std::string>;

  Unit& unit(AdFormat format, const std::string& adUnitId);
  const Unit* findUnit(AdFormat format, const std::string& adUnitId) const;
  AdInfo info(AdFormat format, const std::string& adUnitId) const;
  void count(AdFormat format, std::string_view request);
  void count(std::string_view request);
  void load(AdFormat format, const std::string& adUnitId);
  bool isReady(AdFormat format, const std::string& adUnitId);
  void show(AdFormat format, const std::string& adUnitId, std::string placement,
            std::string customData);
  void createView(AdFormat format, const std::string& adUnitId, ScreenAnchor anchor);
  void setVisible(AdFormat format, const std::string& adUnitId, bool visible);
  void applyState(Outcome outcome, const AdInfo& ad);
  void queueEvent(Outcome outcome, const AdInfo& ad, const AdError& error, const AdReward& reward);

  std::unique_ptr<AdNetwork> network_;
  std::string sdkKey_;
  bool initStarted_ = false;
  bool initDone_ = false;
  std::map<Key, Unit> units_;
  std::map<std::string, int, std::less<>> counts_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace dv
