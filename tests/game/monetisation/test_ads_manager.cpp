/*
 * Runs a real AdsManager against a scripted ad network and checks which requests it makes and
 * when. A call on the manager goes through sdk to net, where each request is recorded; the test
 * plays the network by filling, failing, displaying or closing, and the next frame hands the
 * resulting event back to the manager. Loads are retried on game time, so frames() and seconds()
 * also move those waits on. OnRewardedVideoCompleted is static and outlives a test's world, so a
 * test that subscribes to it must also unsubscribe.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/monetisation/ads_test_world.h"

namespace dv::game {
namespace {

using Kind = ScriptedAdNetwork::Request::Kind;
// Tolerance for timed checks, in seconds: a wait that ends between two frames is only noticed on
// the later one.
constexpr double kFrame = 1.0 / 60;

// loads() and shows() count requests since the test began, answered or not, so tests compare a
// count before and after rather than expect it to drop.
struct AdsManagerTest : ::testing::Test, AdsTestWorld {
  size_t loads(AdFormat f) const { return net->requests(Kind::Load, f).size(); }
  size_t shows(AdFormat f) const { return net->requests(Kind::Show, f).size(); }
  // An ad of the format loaded and ready, its event handed out.
  void ready(AdFormat f) {
    ASSERT_TRUE(net->fillLoad(f));
    frames(1);
  }
};

TEST_F(AdsManagerTest, InstanceNeverCreatesAManager) {
  EXPECT_EQ(AdsManager::Instance(), nullptr);
  EXPECT_TRUE(world.roots().empty());
  EXPECT_TRUE(net->requests().empty());
}

TEST_F(AdsManagerTest, CreationStartsTheSdkLoadsTwoAdsAndCreatesTheBanners) {
  AdsManager& m = addManager();
  EXPECT_EQ(AdsManager::Instance(), &m);
  EXPECT_TRUE(m.object().keptAcrossLoads());
  EXPECT_EQ(net->sdkKey(), "test-key");  // set before the initialisation
  const auto& r = net->requests();
  // Exactly five, so nothing is requested for the app-open format at creation; that waits for a
  // resume. It is an ASSERT because the lines below index up to r[4].
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].kind, Kind::Initialize);
  EXPECT_EQ(r[1].kind, Kind::Load);
  EXPECT_EQ(r[1].ad.format, AdFormat::Interstitial);
  EXPECT_EQ(r[1].ad.adUnitId, "inter");
  EXPECT_EQ(r[2].ad.format, AdFormat::Rewarded);
  EXPECT_EQ(r[2].ad.adUnitId, "rv");
  EXPECT_EQ(r[3].kind, Kind::CreateBanner);
  EXPECT_EQ(r[3].ad.adUnitId, "banner");
  EXPECT_EQ(r[4].ad.format, AdFormat::MRec);
  EXPECT_EQ(r[4].ad.adUnitId, "mrec");
  // Created, not shown.
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::MRec, "mrec"));
  EXPECT_EQ(sdk.requestCount("sdkkey"), 1);
  EXPECT_EQ(sdk.requestCount("init"), 1);
  // It does not wait for the initialisation.
  EXPECT_FALSE(sdk.isInitialized());
}

TEST_F(AdsManagerTest, ASecondManagerRemovesItselfAndChangesNothing) {
  AdsManager& first = addManager();
  frames(1);
  addManager("SecondAdsManager");
  EXPECT_EQ(AdsManager::Instance(), &first);
  // The second object may still be in the world until this frame has run, so the search by name
  // comes after it.
  frames(1);
  EXPECT_EQ(world.findAll("SecondAdsManager").size(), 0u);
  EXPECT_EQ(sdk.requestCount("init"), 1);
  EXPECT_EQ(loads(AdFormat::Interstitial), 1u);
  // One handler per event shows that the second manager never subscribed. Had it done so, these
  // sizes would be 2 and the single reward below could be reported twice.
  EXPECT_EQ(sdk.initialized.size(), 1u);
  EXPECT_EQ(sdk.interstitial.loadFailed.size(), 1u);
  EXPECT_EQ(sdk.rewarded.rewardReceived.size(), 1u);
  EXPECT_EQ(sdk.mrec.collapsed.size(), 1u);

  int completed = 0;
  // The handler captures a local by reference and the event is static, so it has to be removed
  // before the test returns.
  AdsManager::OnRewardedVideoCompleted.add(this, [&] { ++completed; });
  ready(AdFormat::Rewarded);
  first.ShowRewarded();
  net->display();
  net->grantReward();
  frames(1);
  EXPECT_EQ(completed, 1);
  AdsManager::OnRewardedVideoCompleted.remove(this);
}

TEST_F(AdsManagerTest, InstanceRegistersAManagerFoundBeforeItsCreation) {
  AdsManager* found = nullptr;
  world.build([&] {
    // Inside build the behaviour exists but its creation has not run yet, so Instance() has to
    // find it in the world and register it, including keeping it across loads.
    auto& m = world.createObject("AdsManager").addBehaviour<AdsManager>();
    m.interstitialID = "inter";
    found = AdsManager::Instance();
    EXPECT_EQ(found, &m);
    EXPECT_TRUE(m.object().keptAcrossLoads());
  });
  // Its own creation then goes ahead as the registered one.
  EXPECT_EQ(sdk.requestCount("init"), 1);
  EXPECT_EQ(AdsManager::Instance(), found);
}

TEST_F(AdsManagerTest, EachFormatRetriesAFailedLoadEveryThreeSecondsOfGameTime) {
  addManager();
  std::vector<double> interFailed, rvFailed;
  // These handlers note the game time at which a failure is delivered, not when failLoad was
  // called, because the retry wait counts from the delivery.
  sdk.interstitial.loadFailed.add(this, [&](auto&, auto&) { interFailed.push_back(Time::game); });
  sdk.rewarded.loadFailed.add(this, [&](auto&, auto&) { rvFailed.push_back(Time::game); });
  net->failLoad(AdFormat::Interstitial);
  // 70 frames are about 1.17 s, which sets the two formats' retries apart. A timer shared by both
  // would break the checks on the wait.
  frames(70);
  net->failLoad(AdFormat::Rewarded);
  // Every attempt fails as soon as it is made, three times per format.
  for (int i = 0; i < 15 * 60; ++i) {
    frames(1);
    if (interFailed.size() < 3 && net->pendingLoads(AdFormat::Interstitial))
      net->failLoad(AdFormat::Interstitial);
    if (rvFailed.size() < 3 && net->pendingLoads(AdFormat::Rewarded))
      net->failLoad(AdFormat::Rewarded);
  }
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(static_cast<int>(f));
    auto& failed = f == AdFormat::Interstitial ? interFailed : rvFailed;
    auto attempts = net->requests(Kind::Load, f);
    ASSERT_EQ(failed.size(), 3u);
    ASSERT_EQ(attempts.size(), 4u);  // the first, and one after each failure
    for (size_t i = 1; i < attempts.size(); ++i) {
      // Attempt i answers failure i - 1, as attempt 0 is the load made at creation. The small
      // margin absorbs rounding in the summed frame times.
      double wait = attempts[i].gameTime - failed[i - 1];
      EXPECT_GE(wait, 3 - 1e-6);
      EXPECT_LT(wait, 3 + kFrame);
    }
  }
  EXPECT_GT(rvFailed[0] - interFailed[0], 1);
}

TEST_F(AdsManagerTest, ARetryWaitsWhileTheGameIsPaused) {
  addManager();
  net->failLoad(AdFormat::Interstitial);
  frames(1);
  seconds(1);
  Time::scale = 0;
  seconds(10);
  EXPECT_EQ(loads(AdFormat::Interstitial), 1u);
  Time::scale = 1;
  // One second of the wait passed before the pause and the ten paused seconds add nothing. This
  // brings the total to two frames short of 3 s, so the three frames further down carry it over.
  seconds(2 - 2 * kFrame);
  EXPECT_EQ(loads(AdFormat::Interstitial), 1u);
  frames(3);
  EXPECT_EQ(loads(AdFormat::Interstitial), 2u);
  // The second load is never answered, so a third would mean that the retry keeps firing without a
  // new failure.
  seconds(10);
  EXPECT_EQ(loads(AdFormat::Interstitial), 2u);
}

TEST_F(AdsManagerTest, ShowInterstitialShowsOnlyAReadyOneAndNeverLoads) {
  AdsManager& m = addManager();
  int loadsBefore = sdk.requestCount("interstitial.load");
  m.ShowInterstitial();
  EXPECT_EQ(sdk.requestCount("interstitial.load"), loadsBefore);
  EXPECT_EQ(sdk.requestCount("interstitial.show"), 0);
  EXPECT_EQ(shows(AdFormat::Interstitial), 0u);

  ready(AdFormat::Interstitial);
  m.ShowInterstitial();
  auto shown = net->requests(Kind::Show, AdFormat::Interstitial);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ad.adUnitId, "inter");
  EXPECT_EQ(shown[0].ad.placement, "");
  EXPECT_EQ(sdk.requestCount("interstitial.load"), loadsBefore);
}

TEST_F(AdsManagerTest, AClosedOrFailedAdIsReplacedAtOnce) {
  struct Case {
    AdFormat format;
    bool displayFails;
  } cases[] = {{AdFormat::Interstitial, false},
               {AdFormat::Interstitial, true},
               {AdFormat::Rewarded, false},
               {AdFormat::Rewarded, true}};
  AdsManager& m = addManager();
  for (const auto& c : cases) {
    // The last digit tells how the ad ended, 1 for a failed display, and the digits before it give
    // the format.
    SCOPED_TRACE(static_cast<int>(c.format) * 10 + c.displayFails);
    // The first case of a format fills the load made at creation, the second fills the replacement
    // that the first one caused. Without that replacement there would be nothing to fill here.
    ready(c.format);
    size_t before = loads(c.format);
    if (c.format == AdFormat::Interstitial)
      m.ShowInterstitial();
    else
      m.ShowRewarded();
    if (c.displayFails) {
      net->failDisplay();
    } else {
      net->display();
      net->close();
    }
    // The close or the display failure reaches the manager in this frame, and the replacement is
    // requested in the same one.
    frames(1);
    EXPECT_EQ(loads(c.format), before + 1);
  }
}

TEST_F(AdsManagerTest, ShowRewardedAdWithoutAVideoFailsAtOnceAndRequestsOne) {
  AdsManager& m = addManager();
  int succeeded = 0, failed = 0;
  int loadsBefore = sdk.requestCount("rewarded.load");
  m.ShowRewardedAd([&] { ++succeeded; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  // The load from creation is still unanswered, yet the manager asks the SDK for another.
  EXPECT_EQ(sdk.requestCount("rewarded.load"), loadsBefore + 1);
  m.ShowRewardedAd([&] { ++succeeded; }, nullptr);  // a missing fail action is skipped

  ready(AdFormat::Rewarded);
  EXPECT_TRUE(m.isRewardedAvailable());
  m.ShowRewardedAd([&] { ++succeeded; }, [&] { ++failed; });
  EXPECT_EQ(shows(AdFormat::Rewarded), 1u);
  net->display();
  net->grantReward();
  net->close();
  frames(2);
  // Still the 1 from the first call: neither the missing fail action nor the completed video adds
  // to it.
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(succeeded, 0);  // the reward goes to OnRewardedVideoCompleted only
  EXPECT_TRUE(m.successAction);
}

TEST_F(AdsManagerTest, ResumingShowsAReadyAppOpenAdOrRequestsOne) {
  addManager();
  // Going to the background does nothing by itself; the return does the work. The first return
  // finds no ad and only requests one, and the ad shows on the return after it has loaded.
  world.deliverAppPaused(true);
  world.deliverAppPaused(false);
  EXPECT_EQ(sdk.requestCount("appopen.load"), 1);
  EXPECT_EQ(shows(AdFormat::AppOpen), 0u);
  ready(AdFormat::AppOpen);
  world.deliverAppPaused(true);
  EXPECT_EQ(shows(AdFormat::AppOpen), 0u);
  world.deliverAppPaused(false);
  auto shown = net->requests(Kind::Show, AdFormat::AppOpen);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].ad.adUnitId, "open");
  EXPECT_EQ(sdk.requestCount("appopen.load"), 1);
  // Shown and never dismissed through an event: the next resume finds none and requests one.
  world.deliverAppPaused(false);
  EXPECT_EQ(sdk.requestCount("appopen.load"), 2);
}

TEST_F(AdsManagerTest, BannerCallsGoToTheSdkAsTheyCome) {
  AdsManager& m = addManager();
  // The repeated show and the hide before any show are deliberate: the manager passes them on
  // without filtering, so the SDK counts both ShowBanner calls.
  m.ShowBanner();
  m.ShowBanner();
  m.HideRectBanner();
  m.ShowRectBanner();
  m.HideBanner();
  EXPECT_EQ(sdk.requestCount("banner.show"), 2);
  EXPECT_EQ(sdk.requestCount("banner.hide"), 1);
  EXPECT_EQ(sdk.requestCount("mrec.hide"), 1);
  EXPECT_EQ(sdk.requestCount("mrec.show"), 1);
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  EXPECT_TRUE(sdk.bannerVisible(AdFormat::MRec, "mrec"));
}

TEST_F(AdsManagerTest, ARewardWithNoSubscriberDoesNothing) {
  AdsManager& m = addManager();
  ready(AdFormat::Rewarded);
  m.ShowRewarded();
  net->grantReward();
  frames(1);
  // As the event is static, this also confirms that no earlier test in the process left a handler
  // on it.
  EXPECT_TRUE(AdsManager::OnRewardedVideoCompleted.empty());
}

}  // namespace
}  // namespace dv::game
