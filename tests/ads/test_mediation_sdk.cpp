/*
 * Tests the mediation SDK alone, with a scripted network in place of the real one, so that a test
 * plays both the game's side and the network's. An SDK call passes a request on or refuses it, the
 * test then makes the network fill, fail, click or close, and the SDK changes its state at once.
 * Events are queued instead and reach their handlers only when frame() steps the world, so checks
 * on state need no frame while checks on handlers do.
 */
#include <gtest/gtest.h>

#include "engine/ads/mediation_sdk.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/world.h"

namespace dv {
namespace {

using Kind = ScriptedAdNetwork::Request::Kind;

struct SdkTest : ::testing::Test {
  World world;
  MediationSdk& sdk = world.service<MediationSdk>();
  ScriptedAdNetwork* net = nullptr;
  void SetUp() override {
    auto owned = std::make_unique<ScriptedAdNetwork>();
    // The pointer is taken before the move, which leaves owned null. The SDK owns the network from
    // then on, and net only borrows it, so it must not be used after the SDK gives up that
    // network.
    net = owned.get();
    sdk.setNetwork(std::move(owned));
  }
  void frame() { world.step(1.0f / 60); }
};

TEST_F(SdkTest, EventsWaitForTheNextFrameStep) {
  int loaded = 0;
  sdk.interstitial.loaded.add(this, [&](const AdInfo& ad) {
    ++loaded;
    EXPECT_EQ(ad.adUnitId, "inter");
    EXPECT_EQ(ad.creative, "scripted-creative");
    EXPECT_EQ(ad.network, "scripted");
  });
  sdk.loadInterstitial("inter");
  ASSERT_TRUE(net->fillLoad(AdFormat::Interstitial));
  // The SDK knows at once; the game hears of it in its next frame.
  EXPECT_TRUE(sdk.isInterstitialReady("inter"));
  EXPECT_EQ(loaded, 0);
  frame();
  EXPECT_EQ(loaded, 1);
  // A second step proves that the event left the queue when it was handed out.
  frame();
  EXPECT_EQ(loaded, 1);
}

TEST_F(SdkTest, AUnitLoadsOneAdAtATimeAndShowingUsesItUp) {
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::None);
  sdk.loadRewarded("rv");
  // The repeated load is counted but does not reach the network, so the request count is 2 while
  // one load is pending. Counts thus measure what the game asked for, not what was sent.
  sdk.loadRewarded("rv");
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::Loading);
  EXPECT_EQ(net->pendingLoads(AdFormat::Rewarded), 1);
  EXPECT_EQ(sdk.requestCount("rewarded.load"), 2);
  net->fillLoad(AdFormat::Rewarded);
  // A ready unit ignores a further load as well and keeps the ad it has.
  sdk.loadRewarded("rv");
  EXPECT_EQ(net->pendingLoads(AdFormat::Rewarded), 0);
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::Ready);

  sdk.showRewarded("rv");
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::Showing);
  EXPECT_FALSE(sdk.isRewardedReady("rv"));
  // The next one may load while this one is on screen.
  sdk.loadRewarded("rv");
  EXPECT_EQ(net->pendingLoads(AdFormat::Rewarded), 1);
  net->close();
  // The closed ad is used up, but the unit reports the load begun meanwhile, so its state is
  // Loading and not None.
  EXPECT_EQ(sdk.state(AdFormat::Rewarded, "rv"), AdState::Loading);
  EXPECT_EQ(sdk.requestCount("rewarded.show"), 1);
}

TEST_F(SdkTest, ShowingWithoutAReadyAdFailsToDisplay) {
  std::vector<int> codes;
  sdk.interstitial.displayFailed.add(
      this, [&](const AdInfo&, const AdError& e) { codes.push_back(e.code); });
  sdk.showInterstitial("inter");
  // The SDK refuses this show itself, so the network sees no request.
  EXPECT_TRUE(net->requests(Kind::Show, AdFormat::Interstitial).empty());

  // A second full-screen ad cannot go over one already on screen.
  sdk.loadAppOpen("open");
  sdk.loadInterstitial("inter");
  net->fillLoad(AdFormat::AppOpen);
  net->fillLoad(AdFormat::Interstitial);
  sdk.showAppOpen("open");
  sdk.showInterstitial("inter");
  frame();
  // One step hands out both failures, in the order of the show calls. The interstitial refused for
  // AlreadyShowing is not used up and can be shown later.
  EXPECT_EQ(codes, (std::vector<int>{AdError::NotReady, AdError::AlreadyShowing}));
  EXPECT_EQ(sdk.state(AdFormat::Interstitial, "inter"), AdState::Ready);
  EXPECT_EQ(sdk.state(AdFormat::AppOpen, "open"), AdState::Showing);
}

TEST_F(SdkTest, EachFormatRaisesOnlyItsOwnEvents) {
  std::vector<std::string> seen;
  // The returned handler takes arguments of any number and type, so it fits events with different
  // signatures. It refers to seen but copies the pointer what, which points to a string literal
  // and so stays valid.
  auto note = [&](const char* what) { return [&seen, what](auto&&...) { seen.push_back(what); }; };
  sdk.initialized.add(this, note("init"));
  sdk.mrec.loaded.add(this, note("mrec.loaded"));
  sdk.mrec.clicked.add(this, note("mrec.clicked"));
  sdk.mrec.revenuePaid.add(this, note("mrec.revenue"));
  sdk.mrec.expanded.add(this, note("mrec.expanded"));
  sdk.mrec.collapsed.add(this, note("mrec.collapsed"));
  sdk.interstitial.loaded.add(this, note("interstitial.loaded"));
  sdk.rewarded.loaded.add(this, note("rewarded.loaded"));
  sdk.rewarded.rewardReceived.add(this, [&](const AdInfo&, const AdReward& r) {
    seen.push_back("reward " + r.label + " " + std::to_string(r.amount));
  });
  sdk.rewarded.revenuePaid.add(this, [&](const AdInfo& ad) {
    // The fraction is scaled to a whole number for an exact text: 0.25 becomes 25.
    seen.push_back("rewarded.revenue " + std::to_string(static_cast<int>(ad.revenue * 100)));
  });

  sdk.setSdkKey("key");
  sdk.initialize();
  // The second call is counted but not passed on, hence two requests at the SDK and one at the
  // network.
  sdk.initialize();
  EXPECT_EQ(net->sdkKey(), "key");
  net->finishInitialization();
  sdk.createBanner("banner", ScreenAnchor::BottomCentre);
  sdk.createMRec("mrec", ScreenAnchor::CentreLeft);
  // The banner and app-open events have no handlers here. If one were raised under another format,
  // it would appear as an extra entry in seen.
  net->fillLoad(AdFormat::Banner);
  net->fillLoad(AdFormat::MRec);
  net->clickView(AdFormat::Banner);
  net->clickView(AdFormat::MRec);
  net->payViewRevenue(AdFormat::MRec, 0.5);
  net->expand();
  net->collapse();
  sdk.loadAppOpen("open");
  net->fillLoad(AdFormat::AppOpen);
  sdk.loadRewarded("rv");
  net->fillLoad(AdFormat::Rewarded);
  sdk.showRewarded("rv");
  net->payRevenue(0.25);
  net->grantReward({"coins", 5});
  frame();
  // A single step hands out the whole queue in the order the events were raised, across all the
  // formats used.
  EXPECT_EQ(seen, (std::vector<std::string>{"init", "mrec.loaded", "mrec.clicked", "mrec.revenue",
                                            "mrec.expanded", "mrec.collapsed", "rewarded.loaded",
                                            "rewarded.revenue 25", "reward coins 5"}));
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(sdk.requestCount("init"), 2);
  EXPECT_EQ(net->requests(Kind::Initialize).size(), 1u);
  EXPECT_TRUE(sdk.isAppOpenReady("open"));
}

TEST_F(SdkTest, BannersKeepTheirShownStateAndCountEveryRequest) {
  sdk.createBanner("banner", ScreenAnchor::BottomCentre);
  // Visible here means that the game asked for the view to be shown. No load is filled in this
  // test, and the MRec below is not even created, yet its state is kept.
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  sdk.showBanner("banner");
  sdk.showBanner("banner");
  EXPECT_TRUE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  sdk.hideBanner("banner");
  sdk.showMRec("mrec");
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  EXPECT_TRUE(sdk.bannerVisible(AdFormat::MRec, "mrec"));
  EXPECT_EQ(sdk.requestCount("banner.show"), 2);
  EXPECT_EQ(sdk.requestCount("banner.hide"), 1);
  EXPECT_EQ(sdk.requestCount("mrec.show"), 1);
  EXPECT_EQ(sdk.requestCount("mrec.hide"), 0);
  // Every show and hide reaches the network, repeated ones too.
  EXPECT_EQ(net->requests(Kind::ShowBanner, AdFormat::Banner).size(), 2u);
}

TEST_F(SdkTest, AnEventRaisedWhileEventsAreHandedOutWaitsForTheNextFrame) {
  int failures = 0;
  sdk.interstitial.loadFailed.add(this, [&](const std::string& id, const AdError&) {
    ++failures;
    // The handler causes the next failure while events are being handed out. If that one were
    // delivered in the same step, the step would not end; instead each frame delivers one.
    sdk.loadInterstitial(id);
    net->failLoad(AdFormat::Interstitial);
  });
  sdk.loadInterstitial("inter");
  net->failLoad(AdFormat::Interstitial);
  frame();
  EXPECT_EQ(failures, 1);
  frame();
  EXPECT_EQ(failures, 2);
}

TEST_F(SdkTest, UnsubscribeDropsEveryHandlerOfItsOwner) {
  int mine = 0, theirs = 0;
  int other = 0;
  sdk.interstitial.hidden.add(this, [&](const AdInfo&) { ++mine; });
  sdk.rewarded.rewardReceived.add(this, [&](const AdInfo&, const AdReward&) { ++mine; });
  // Only the address of other matters, as an owner different from this.
  sdk.interstitial.hidden.add(&other, [&](const AdInfo&) { ++theirs; });
  EXPECT_EQ(sdk.interstitial.hidden.size(), 2u);
  // One call drops the owner's handlers from events of different formats and leaves those of other
  // owners in place.
  sdk.unsubscribe(this);
  EXPECT_EQ(sdk.interstitial.hidden.size(), 1u);
  EXPECT_TRUE(sdk.rewarded.rewardReceived.empty());
  sdk.loadInterstitial("inter");
  net->fillLoad(AdFormat::Interstitial);
  sdk.showInterstitial("inter");
  net->close();
  frame();
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

}  // namespace
}  // namespace dv
