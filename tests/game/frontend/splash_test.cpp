/*
 * Steps simulated time through two splash screens and checks when each one hands over to the next
 * scene. The fixture puts a scripted network behind the SDK and registers scene 0, where the ads
 * manager is created ahead of the splash handler. A test loads that scene, runs frames and reads
 * the SDK's request counts and the scene index.
 */
#include <gtest/gtest.h>

#include "engine/ads/mediation_sdk.h"
#include "engine/ads/scripted_ad_network.h"
#include "game/frontend/splash.h"
#include "game/frontend/splash_handler.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

// The splash scene (build index 0) with the ads manager it needs, before the menu.
struct SplashTest : FrontendTest {
  ScriptedAdNetwork* network = nullptr;

  SplashTest() {
    auto n = std::make_unique<ScriptedAdNetwork>();
    // The raw pointer is taken before the move: the SDK owns the network afterwards, but the tests
    // still have to script its answers.
    network = n.get();
    world.service<MediationSdk>().setNetwork(std::move(n));
    world.scenes().add(0, "Splash", [](World& w) {
      auto& ads = w.createObject("AdsManager").addBehaviour<AdsManager>();
      ads.appOpenID = "app-open";
      w.createObject("Splash").addBehaviour<SplashHandler>();
    });
    registerEmptyScenes({1});
  }
  MediationSdk& sdk() { return world.service<MediationSdk>(); }
};

TEST_F(SplashTest, MenuOpensAtSevenSecondsWithoutAnAd) {
  world.loadSceneNow("0");
  frames(1);
  EXPECT_EQ(sdk().requestCount("appopen.load"), 1);
  run(6);
  // No fill: the offer asks for another ad and shows nothing.
  EXPECT_EQ(sdk().requestCount("appopen.load"), 2);
  EXPECT_EQ(sdk().requestCount("appopen.show"), 0);
  EXPECT_EQ(world.sceneIndex(), 0);
  // The frame, the 6 s and this 0.95 s stop just short of seven seconds; the next 0.1 s crosses
  // the mark.
  run(0.95);
  EXPECT_EQ(world.sceneIndex(), 0);
  run(0.1);
  EXPECT_EQ(world.sceneIndex(), 1);
  // The ads manager came along.
  ASSERT_NE(AdsManager::Instance(), nullptr);
}

TEST_F(SplashTest, LoadedAppOpenAdIsShownAtSixSeconds) {
  world.loadSceneNow("0");
  frames(1);
  ASSERT_TRUE(network->fillLoad(AdFormat::AppOpen));
  run(5.9);
  EXPECT_EQ(sdk().requestCount("appopen.show"), 0);
  run(0.2);
  EXPECT_EQ(sdk().requestCount("appopen.show"), 1);
  run(1);
  EXPECT_EQ(world.sceneIndex(), 1);
}

TEST_F(SplashTest, PlainSplashOpensTheAdsTestScreenAfterFiveSeconds) {
  world.scenes().add(4, "SampleScene", [](World&) {});
  world.build([&] { object("Splash").addBehaviour<Splash>(); });
  run(4.9);
  EXPECT_NE(world.sceneName(), "SampleScene");
  run(0.2);
  EXPECT_EQ(world.sceneName(), "SampleScene");
}

}  // namespace
}  // namespace dv::game
