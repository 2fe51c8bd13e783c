/*
 * Drives ads through the mediation SDK and reads them back through console scripts, comparing the
 * exact text the console writes. Both sides share one world: an SDK call changes the state of a
 * unit, the script's frames step that world through Host so the network can answer, and the script
 * then prints or expects the new state. The output is cleared before each script, so an empty
 * result means that no line printed or failed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "app/console_ads.h"
#include "game/core/settings.h"
#include "engine/ads/house_ads_network.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

namespace dv {
namespace {

// A bare world with the house network, driven one headless frame at a time.
struct Host : ConsoleHost {
  World w;
  World& world() override { return w; }
  void runFrame() override { w.step(1.0f / 60); }
};

struct ConsoleAdsTest : ::testing::Test {
  Host host;
  std::ostringstream out;
  Console console{host, out};
  MediationSdk& sdk = host.w.service<MediationSdk>();
  const Settings& ids = settings();

  void SetUp() override {
    platform().reset();
    platform().setNetworkOverride(NetworkReach::LocalNetwork);
    addAdsPaths(console);
  }
  void TearDown() override { platform().reset(); }
  std::string run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    console.runScript(in);
    return out.str();
  }
};

TEST_F(ConsoleAdsTest, PathsReportStatesAndCounts) {
  sdk.createBanner(ids.bannerID, ScreenAnchor::BottomCentre);
  sdk.loadInterstitial(ids.interstitialID);
  // No frame has run yet, so the load is still waiting. A load is counted when it is asked for,
  // and init stays 0 because nothing here calls initialize.
  EXPECT_EQ(run("print ads.banner\nprint ads.interstitial\nprint ads.rewarded\n"
                "print ads.count.interstitial.load\nprint ads.count.init\n"),
            "ads.banner = hidden\nads.interstitial = loading\nads.rewarded = none\n"
            "ads.count.interstitial.load = 1\nads.count.init = 0\n");
  sdk.showBanner(ids.bannerID);
  EXPECT_EQ(run("until ads.interstitial == ready 2\nprint ads.banner\nprint ads.mrec\n"),
            "ads.banner = shown\nads.mrec = hidden\n");
  sdk.showInterstitial(ids.interstitialID);
  EXPECT_EQ(run("expect ads.interstitial == showing\nprint ads.count.interstitial.show\n"),
            "ads.count.interstitial.show = 1\n");
}

TEST_F(ConsoleAdsTest, CommandsCloseFinishAndSwitchFill) {
  sdk.loadRewarded(ids.rewardedID);
  // Both commands fail while the ad is still loading. The 30 frames then make up the 0.5 s
  // latency, so the ad can be shown.
  EXPECT_EQ(run("ads close\nads finish\nframes 30\n"),
            "error: no full-screen ad on screen\nerror: no rewarded video on screen\n");
  sdk.showRewarded(ids.rewardedID);
  int rewards = 0;
  sdk.rewarded.rewardReceived.add(this, [&](const AdInfo&, const AdReward&) { ++rewards; });
  // Finishing pays the reward by the next frame but leaves the ad on screen until it is closed.
  EXPECT_EQ(run("ads finish\nframes 1\nexpect ads.rewarded == showing\nads close\n"
                "expect ads.rewarded == none\n"),
            "");
  EXPECT_EQ(rewards, 1);

  EXPECT_EQ(run("ads nofill\n"), "");
  sdk.loadRewarded(ids.rewardedID);
  // The refused load falls back to none, and fill takes effect for the next request.
  EXPECT_EQ(run("frames 30\nexpect ads.rewarded == none\nads fill\n"), "");
  sdk.loadRewarded(ids.rewardedID);
  EXPECT_EQ(run("until ads.rewarded == ready 1\n"), "");
}

TEST_F(ConsoleAdsTest, UnknownWordsAreErrors) {
  EXPECT_EQ(run("print ads.count.banner.create\nprint ads.bogus\nads\nads maybe\n"),
            "error: no path ads.count.banner.create\nerror: no path ads.bogus\n"
            "error: usage: ads fill|nofill|close|finish\n"
            "error: usage: ads fill|nofill|close|finish\n");
}

}  // namespace
}  // namespace dv
