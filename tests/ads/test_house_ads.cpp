/*
 * Checks the ads from load request to closing tap, in a world stepped by hand at 1/60 s a frame. A
 * test asks the SDK for an ad, steps frames until the load is answered, shows it, then injects
 * mouse events. It reads the outcome from the SDK's callbacks and states, from the house network,
 * from a raycast into the interface, and from the links the platform opened. Every wait is a count
 * of frames, so the helpers that step the world also move the ads' timers. An ad must be Ready
 * before a full-screen show, while a banner or MRec may be shown before it fills.
 */
#include <gtest/gtest.h>

#include "engine/ads/house_ads_network.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace dv {
namespace {

// The first test pins this number down: a load is still pending after 29 frames and answered on
// the 30th.
constexpr int kLatencyFrames = 30;  // 0.5 s at 60 frames a second

// The order of the members matters: both references are bound from the world, so it must be built
// first. The cast is to a reference, so a world whose SDK runs another network throws here instead
// of handing the tests a null.
struct HouseAdsTest : ::testing::Test {
  World world;
  MediationSdk& sdk = world.service<MediationSdk>();
  HouseAdsNetwork& house = dynamic_cast<HouseAdsNetwork&>(sdk.network());

  // Screen size and platform are reached as globals and outlive a test, so each test starts by
  // setting them again. The positions in the tests are worked out for 1280x720, and loads need a
  // reachable network to fill.
  void SetUp() override {
    Screen::width = 1280;
    Screen::height = 720;
    platform().reset();
    platform().setNetworkOverride(NetworkReach::LocalNetwork);
  }
  void TearDown() override { platform().reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  // Adding 0.5 rounds to the nearest frame. A product that lands just under a whole number, such
  // as 299.9999, gives 300 frames and not 299.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // A whole tap steps three frames, one with the button down and two after the release. That moves
  // ad timers by 0.05 s, which counts when a test taps near a delay.
  void tap(Vec2 at) {
    Input& input = world.service<Input>();
    input.inject(InputEvent::mouse(InputEvent::Type::MouseMove, at));
    input.inject(InputEvent::mouse(InputEvent::Type::MouseDown, at));
    frames(1);
    input.inject(InputEvent::mouse(InputEvent::Type::MouseUp, at));
    // The release frame, then the one whose step hands out the events of the tap.
    frames(2);
  }
  // Gives the name of the object that a tap at this point would reach, or an empty string when the
  // ray hits nothing.
  std::string hitAt(Vec2 at) {
    auto hit = world.service<UiSystem>().raycast(at);
    return hit && hit->object ? hit->object->name() : "";
  }
  // A full-screen ad of the format, loaded and on screen.
  void showFullscreen(AdFormat format, const std::string& id) {
    if (format == AdFormat::Interstitial) sdk.loadInterstitial(id);
    if (format == AdFormat::Rewarded) sdk.loadRewarded(id);
    if (format == AdFormat::AppOpen) sdk.loadAppOpen(id);
    frames(kLatencyFrames);
    // A failed ASSERT returns from this helper only; the calling test carries on after it.
    ASSERT_EQ(sdk.state(format, id), AdState::Ready);
    if (format == AdFormat::Interstitial) sdk.showInterstitial(id);
    if (format == AdFormat::Rewarded) sdk.showRewarded(id);
    if (format == AdFormat::AppOpen) sdk.showAppOpen(id);
    ASSERT_EQ(sdk.state(format, id), AdState::Showing);
  }
};

TEST_F(HouseAdsTest, LoadsAnswerAfterTheLatencyAndFillOnlyWhenReachableAndFilling) {
  // `fills` is the expected outcome and `code` the expected error, which is read only when the
  // load should fail.
  struct Case {
    NetworkReach reach;
    bool fill;
    bool fills;
    int code;
  } cases[] = {
      {NetworkReach::LocalNetwork, true, true, 0},
      {NetworkReach::Carrier, true, true, 0},
      {NetworkReach::LocalNetwork, false, false, AdError::NoFill},
      {NetworkReach::None, true, false, AdError::NoNetwork},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    // Each case has an id of its own, because the filled ads of earlier cases are never shown and
    // their state would carry over.
    std::string id = "inter" + std::to_string(n++);
    platform().setNetworkOverride(c.reach);
    house.setFill(c.fill);
    std::vector<int> failures;
    int loaded = 0;
    // The address of the case serves as the subscriber key for both callbacks. They capture locals
    // of this loop pass by reference, so the unsubscribe at the end of the pass must come before
    // those locals go.
    sdk.interstitial.loaded.add(&c, [&](const AdInfo&) { ++loaded; });
    sdk.interstitial.loadFailed.add(
        &c, [&](const std::string&, const AdError& e) { failures.push_back(e.code); });
    sdk.loadInterstitial(id);
    // One frame short of the latency nothing may have been answered; the single frame after it
    // must bring the answer.
    frames(kLatencyFrames - 1);
    EXPECT_EQ(sdk.state(AdFormat::Interstitial, id), AdState::Loading);
    frames(1);
    EXPECT_EQ(sdk.state(AdFormat::Interstitial, id), c.fills ? AdState::Ready : AdState::None);
    EXPECT_EQ(loaded, c.fills ? 1 : 0);
    EXPECT_EQ(failures, c.fills ? std::vector<int>{} : std::vector<int>{c.code});
    sdk.unsubscribe(&c);
  }
}

TEST_F(HouseAdsTest, LatencyRunsInRealTimeWhileTheGameIsPaused) {
  // With the scale at 0 the game clock stands still while the world is stepped. The ad still gets
  // ready after the usual 30 frames, so the wait cannot be counted in game time.
  Time::scale = 0;
  sdk.loadRewarded("rv");
  frames(kLatencyFrames);
  EXPECT_TRUE(sdk.isRewardedReady("rv"));
  EXPECT_EQ(Time::game, 0);
}

TEST_F(HouseAdsTest, AFullScreenAdCoversTheInterfaceAndTakesEveryTapUntilClosed) {
  int played = 0;
  SceneObject& ui = ui::canvas(world, "Menu").object();
  ui::button(ui, "PlayButton", Layout::fill(), Color::hex(0x47D16C), "Play", [&] { ++played; });
  Vec2 middle{640, 360};
  // This tap proves that the button works before the ad covers it, so the unchanged count later is
  // due to the ad.
  tap(middle);
  EXPECT_EQ(played, 1);

  std::vector<std::string> events;
  sdk.interstitial.displayed.add(this, [&](const AdInfo&) { events.push_back("displayed"); });
  sdk.interstitial.hidden.add(this, [&](const AdInfo&) { events.push_back("hidden"); });
  showFullscreen(AdFormat::Interstitial, "inter");
  EXPECT_EQ(hitAt(middle), "InterstitialAd");
  // A point in the corner shows that the ad takes hits over the whole screen, not just around its
  // picture.
  EXPECT_EQ(hitAt({1, 1}), "InterstitialAd");
  tap(middle);
  EXPECT_EQ(played, 1);

  // The close button works only after a moment.
  Rect close = house.fullscreenLayout()->close;
  // Only the frames of two taps have passed since the ad was shown, so the delay is still running
  // and this tap must be ignored.
  tap(close.center());
  EXPECT_EQ(house.fullscreen(), AdFormat::Interstitial);
  EXPECT_FALSE(house.closeUsable());
  seconds(HouseAdsNetwork::kCloseDelay);
  EXPECT_TRUE(house.closeUsable());
  tap(close.center());
  EXPECT_FALSE(house.fullscreen());
  EXPECT_EQ(sdk.state(AdFormat::Interstitial, "inter"), AdState::None);
  EXPECT_EQ(events, (std::vector<std::string>{"displayed", "hidden"}));
  // Once the ad has gone, hits reach the same button again, and the next tap raises the count from
  // 1 to 2.
  EXPECT_EQ(hitAt(middle), "PlayButton");
  tap(middle);
  EXPECT_EQ(played, 2);
}

TEST_F(HouseAdsTest, TheCallToActionOpensTheGamesStorePage) {
  int clicks = 0;
  sdk.interstitial.clicked.add(this, [&](const AdInfo&) { ++clicks; });
  house.setStoreAddress("https://store.example/details?id=");
  showFullscreen(AdFormat::Interstitial, "inter");
  tap(house.fullscreenLayout()->cta.center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(platform().linksOpened(), 1);
  // A search with rfind from position 0 can match only at the start, so this checks the prefix and
  // leaves the rest of the game's id open.
  EXPECT_EQ(platform().lastLink().rfind("https://store.example/details?id=com.meadowlark.", 0), 0u);
  // Following the link does not close the ad; the player still has to do that.
  EXPECT_EQ(house.fullscreen(), AdFormat::Interstitial);
}

TEST_F(HouseAdsTest, OnAPhoneAThumbBesideTheCloseButtonStillClosesTheAd) {
  // The size is set before the ad is shown so that the ad is laid out for it. SetUp puts 1280x720
  // back for the next test.
  Screen::width = 915;
  Screen::height = 412;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(static_cast<int>(format));
    // Ads are looked up by format and id together, so both formats can use the same id.
    showFullscreen(format, "ad");
    seconds(HouseAdsNetwork::kCloseDelay);
    // 20 px left of the button's middle: off a 30 px button, on a 44 px thumb.
    tap(house.fullscreenLayout()->close.center() - Vec2{20, 0});
    EXPECT_FALSE(house.fullscreen());
  }
}

TEST_F(HouseAdsTest, ARewardedVideoGrantsItsRewardOnceWhenItEnds) {
  int rewards = 0;
  sdk.rewarded.rewardReceived.add(this, [&](const AdInfo&, const AdReward&) { ++rewards; });
  showFullscreen(AdFormat::Rewarded, "rv");
  EXPECT_EQ(hitAt({640, 360}), "RewardedAd");
  seconds(HouseAdsNetwork::kVideoSeconds / 2);
  EXPECT_NEAR(house.videoProgress(), 0.5f, 0.01f);
  EXPECT_EQ(rewards, 0);
  seconds(HouseAdsNetwork::kVideoSeconds / 2);
  // One more frame covers the case where the summed steps end a hair short of the video's length.
  frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FLOAT_EQ(house.videoProgress(), 1);
  // Staying on the end card must not grant the reward again.
  seconds(5);
  EXPECT_EQ(rewards, 1);
  // The end card stays until the player closes it.
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::Showing);
  tap(house.fullscreenLayout()->close.center());
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::None);
  EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAdsTest, AVideoClosedEarlyGrantsNothingAndOneFinishedAtOnceGrantsOnce) {
  int rewards = 0;
  sdk.rewarded.rewardReceived.add(this, [&](const AdInfo&, const AdReward&) { ++rewards; });
  showFullscreen(AdFormat::Rewarded, "rv");
  seconds(3);
  EXPECT_TRUE(house.closeFullscreen());
  // The wait is long enough to show that closing the ad also stopped its video, and that no late
  // reward comes.
  seconds(20);
  EXPECT_EQ(rewards, 0);

  showFullscreen(AdFormat::Rewarded, "rv");
  EXPECT_TRUE(house.finishVideo());
  // The second call still reports success, yet the reward count after the next frame is 1.
  EXPECT_TRUE(house.finishVideo());
  frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(house.closeFullscreen() && house.finishVideo());
}

TEST_F(HouseAdsTest, BannersStandAtTheirAnchorsOnceShownAndFilled) {
  // A margin of 12 pixels (6 units) from the edges they stand against.
  sdk.createBanner("banner", ScreenAnchor::BottomCentre);
  sdk.createMRec("mrec", ScreenAnchor::CentreLeft);
  sdk.showBanner("banner");
  EXPECT_FALSE(house.viewRect(AdFormat::Banner));  // no fill yet
  frames(kLatencyFrames);
  ASSERT_TRUE(house.viewRect(AdFormat::Banner));
  // The banner is centred and stands 12 pixels above the bottom edge: x is (1280 - 640) / 2 = 320
  // and y is 720 - 12 - 100 = 608.
  EXPECT_EQ(*house.viewRect(AdFormat::Banner), Rect(320, 608, 640, 100));
  EXPECT_FALSE(house.viewRect(AdFormat::MRec));  // filled, not shown
  EXPECT_EQ(hitAt({640, 670}), "BannerAd");
  EXPECT_EQ(hitAt({640, 360}), "");

  sdk.showMRec("mrec");
  // The MRec filled along with the banner, so showing it gives a rect at once. It stands 12 pixels
  // from the left and is centred vertically: y is (720 - 500) / 2 = 110.
  EXPECT_EQ(*house.viewRect(AdFormat::MRec), Rect(12, 110, 600, 500));
  EXPECT_EQ(hitAt({300, 360}), "MRecAd");
  sdk.hideBanner("banner");
  EXPECT_FALSE(house.viewRect(AdFormat::Banner));
  EXPECT_EQ(hitAt({640, 670}), "");

  // A tapped banner leads to the store; the banner stays.
  sdk.showBanner("banner");
  tap({640, 670});
  EXPECT_EQ(platform().linksOpened(), 1);
  EXPECT_TRUE(house.viewRect(AdFormat::Banner));
}

TEST_F(HouseAdsTest, ATappedMRecExpandsToAFullScreenPageAndCollapsesWhenClosed) {
  std::vector<std::string> events;
  sdk.mrec.clicked.add(this, [&](const AdInfo&) { events.push_back("clicked"); });
  sdk.mrec.expanded.add(this, [&](const AdInfo&) { events.push_back("expanded"); });
  sdk.mrec.collapsed.add(this, [&](const AdInfo&) { events.push_back("collapsed"); });
  sdk.createMRec("mrec", ScreenAnchor::Centred);
  sdk.showMRec("mrec");
  frames(kLatencyFrames);
  tap({640, 360});
  // The expanded page is reported as full-screen under the MRec's own format, so its layout and
  // close button are found as for other full-screen ads.
  EXPECT_EQ(house.fullscreen(), AdFormat::MRec);
  EXPECT_EQ(hitAt({10, 10}), "ExpandedMRecAd");
  tap(house.fullscreenLayout()->close.center());
  EXPECT_FALSE(house.fullscreen());
  EXPECT_EQ(events, (std::vector<std::string>{"clicked", "expanded", "collapsed"}));
  // Closing the page brings the view back in its old place, where it takes taps again.
  EXPECT_EQ(hitAt({640, 360}), "MRecAd");
}

TEST_F(HouseAdsTest, AnUnfilledMRecReportsItsFailureAndAsksAgainLater) {
  house.setFill(false);
  int failed = 0, loaded = 0;
  sdk.mrec.loadFailed.add(this, [&](const std::string&, const AdError&) { ++failed; });
  sdk.mrec.loaded.add(this, [&](const AdInfo&) { ++loaded; });
  sdk.createMRec("mrec", ScreenAnchor::Centred);
  frames(kLatencyFrames);
  EXPECT_EQ(failed, 1);
  house.setFill(true);
  // Filling is possible again by now, but nothing may load until the retry is due. The load must
  // then arrive within the last second of kViewRetry, counted from the failure.
  seconds(HouseAdsNetwork::kViewRetry - 1);
  EXPECT_EQ(loaded, 0);
  seconds(1);
  EXPECT_EQ(loaded, 1);
  // The view was never shown, so loading and retrying do not depend on its being visible.
  EXPECT_EQ(sdk.state(AdFormat::MRec, "mrec"), AdState::Ready);
}

TEST_F(HouseAdsTest, AppOpenAdsContinueToTheGameThroughTheirBar) {
  showFullscreen(AdFormat::AppOpen, "open");
  EXPECT_EQ(hitAt({640, 360}), "AppOpenAd");
  seconds(HouseAdsNetwork::kCloseDelay);
  // This format is closed through the same `close` rect, and after the same delay, as the others.
  tap(house.fullscreenLayout()->close.center());
  EXPECT_EQ(sdk.state(AdFormat::AppOpen, "open"), AdState::None);
}

// Records the quads drawn.
struct Recorder : Draw2D {
  std::vector<Quad2D> quads;
  void quad(const Quad2D& q) override { quads.push_back(q); }
  // The sizes follow Screen, so the canvases are drawn for the same size that the tests' rects
  // assume.
  int screenWidth() const override { return Screen::width; }
  int screenHeight() const override { return Screen::height; }
};

TEST_F(HouseAdsTest, AdsDrawWithTheAdsOverlayBannerWithinItsRect) {
  // The canvas is empty on purpose: whatever turned up in the interface pass would have to come
  // from the ad.
  ui::canvas(world, "Menu");
  sdk.createBanner("banner", ScreenAnchor::BottomCentre);
  sdk.showBanner("banner");
  frames(kLatencyFrames);
  Recorder interfaceQuads, adQuads;
  world.service<UiSystem>().drawCanvases(CanvasOverlay::Interface, interfaceQuads);
  world.service<UiSystem>().drawCanvases(CanvasOverlay::Ads, adQuads);
  EXPECT_TRUE(interfaceQuads.quads.empty());
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(adQuads.quads.empty());
  Rect banner = *house.viewRect(AdFormat::Banner);
  for (const auto& q : adQuads.quads) {
    // One pixel of slack on each side allows for rounding at the edges.
    EXPECT_GE(q.rect.x, banner.x - 1);
    EXPECT_GE(q.rect.y, banner.y - 1);
    EXPECT_LE(q.rect.xMax(), banner.xMax() + 1);
    EXPECT_LE(q.rect.yMax(), banner.yMax() + 1);
  }

  showFullscreen(AdFormat::Interstitial, "inter");
  // Drawing appends to the list, so the quads of the first pass must go before the order is
  // examined.
  adQuads.quads.clear();
  world.service<UiSystem>().drawCanvases(CanvasOverlay::Ads, adQuads);
  // The banner first, then the full-screen ad's backdrop over everything.
  auto backdrop = std::find_if(adQuads.quads.begin(), adQuads.quads.end(),
                               [](const Quad2D& q) { return q.rect == Rect(0, 0, 1280, 720); });
  ASSERT_NE(backdrop, adQuads.quads.end());
  // The quads are kept in the order drawn, so an index above 0 means that something, here the
  // banner, was drawn under the backdrop.
  EXPECT_GT(backdrop - adQuads.quads.begin(), 0);
  EXPECT_GT(backdrop->color.a, 0.9f);
}

}  // namespace
}  // namespace dv
