#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/house_ad_art.h"
#include "engine/ads/house_ad_view.h"
#include "engine/math/rect.h"

namespace dv {

class Draw2D;
class SceneObject;
class World;
struct HouseGame;

// The game's own ad network: it fills every request with one of the studio's other games,
// drawn by code. A load answers after a short latency and fills when the device reaches the
// network and fill is on; otherwise it fails. Interstitial and app-open ads cover the screen
// above every UI and take every tap until closed; a rewarded video plays with a progress bar
// and grants its reward at its end. Banners and the MRec stand at their anchors. Its ads are
// elements of a UI canvas drawn with the ads overlay, kept across scene loads. All its times
// are real time, so a paused game does not hold them up.
class HouseAdsNetwork : public AdNetwork {
 public:
  static constexpr double kLatency = 0.5;      // seconds from a request to its answer
  static constexpr double kCloseDelay = 1.5;   // before a full-screen ad's close works
  static constexpr double kVideoSeconds = 15;  // a rewarded video's length
  static constexpr double kViewRetry = 10;     // a banner or MRec without fill asks again
  static constexpr double kViewRefresh = 30;   // a shown banner or MRec changes its game
  // Above every other canvas drawn with the ads.
  static constexpr int kCanvasOrder = 1000;

  explicit HouseAdsNetwork(World& world);
  ~HouseAdsNetwork() override;

  // Fill on or off (the --ads flag and the console's ads command); takes effect on the
  // answers still to come.
  void setFill(bool fill) { fill_ = fill; }
  bool fill() const { return fill_; }
  // The store's details-page address; a game's package identifier is appended to it.
  void setStoreAddress(std::string address) { storeAddress_ = std::move(address); }

  std::string_view name() const override { return "house"; }
  void initialize(const std::string& sdkKey) override;
  void load(const AdInfo& ad) override;
  void show(const AdInfo& ad) override;
  void createBanner(const AdInfo& ad, ScreenAnchor anchor) override;
  void setBannerVisible(const AdInfo& ad, bool visible) override;
  void frame() override;

  // The full-screen ad on screen (an expanded MRec counts), if any.
  std::optional<AdFormat> fullscreen() const;
  bool closeUsable() const;
  // Closes the full-screen ad as its close button does, even before the button works; a
  // rewarded video closed before its end grants nothing.
  bool closeFullscreen();
  // Plays the rewarded video on screen to its end, which grants its reward.
  bool finishVideo();
  // 0..1 of the rewarded video on screen.
  float videoProgress() const;

  // A tap at a screen point (pixels from the top-left) on the ads: the close button, the
  // call to action, a banner or the MRec. False when no ad is there.
  bool tap(Vec2 point);
  // Where a shown banner or MRec with a fill stands now, in screen pixels.
  std::optional<Rect> viewRect(AdFormat format) const;
  // The layout of the full-screen ad on screen, for the current screen size.
  std::optional<FullscreenLayout> fullscreenLayout() const;

  // For the views.
  void drawView(HouseAdView::Slot slot, Draw2D& draw);
  void viewGone(HouseAdView& view);

 private:
  struct Pending {
    AdInfo ad;
    double due;
  };
  struct View {
    AdInfo ad;
    ScreenAnchor anchor;
    bool visible = false;
    const HouseGame* game = nullptr;  // the fill, if any
    double nextFetch = 0;
  };
  struct OnScreen {
    AdInfo ad;
    const HouseGame* game;
    double shownAt;
    double videoEnds;  // rewarded only
    bool rewarded = false;
  };

  bool filling() const;
  AdError noFill() const;
  const HouseGame* nextGame();
  void fetchView(View& v);
  void click(const AdInfo& ad, const HouseGame& game);
  void close();
  void grant();
  View* findView(AdFormat format, const std::string& adUnitId);
  const View* shownView(AdFormat format) const;
  FullscreenLayout::Kind layoutKind() const;
  // The canvas and its three views, made on first need; then shown, hidden and placed to
  // match the ads.
  void ensureViews();
  void placeViews();

  World& world_;
  bool fill_ = true;
  std::string storeAddress_ = "https://play.google.com/store/apps/details?id=";
  bool initPending_ = false;
  std::vector<Pending> loads_;
  std::vector<View> views_;
  std::optional<OnScreen> screen_;
  size_t rotation_ = 0;
  SceneObject* canvas_ = nullptr;
  HouseAdView* slots_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace dv
