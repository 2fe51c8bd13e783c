/*
 * Presses the sample screen's buttons with a real AdsManager behind them and checks the reward
 * counter and the resulting SDK calls. Rewards reach the screen through the static
 * OnRewardedVideoCompleted event, which it listens to only while enabled.
 */
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/monetisation/sample_scene.h"
#include "tests/game/monetisation/ads_test_world.h"

namespace dv::game {
namespace {

struct SampleSceneTest : ::testing::Test, AdsTestWorld {
  SampleScene* screen = nullptr;
  Text* counter = nullptr;
  void SetUp() override {
    addManager();
    SceneObject& o = world.createObject("SampleScene");
    counter = &world.createObject("RewardText", &o).addBehaviour<Text>("0");
    screen = &o.addBehaviour<SampleScene>();
    screen->rewardText = counter;
  }
  // Plays one rewarded video from load to close. The close makes the manager request a
  // replacement, which the next grant() fills, so it can be called repeatedly.
  void grant() {
    ASSERT_TRUE(net->fillLoad(AdFormat::Rewarded));
    frames(1);
    screen->ShowRewarded();
    ASSERT_TRUE(net->grantReward());
    net->close();
    frames(1);
  }
};

TEST_F(SampleSceneTest, CountsEachRewardOnceWhileEnabled) {
  grant();
  EXPECT_EQ(screen->countReward, 1);
  EXPECT_EQ(counter->text, "1");
  grant();
  EXPECT_EQ(counter->text, "2");
  // Disabling unsubscribes the screen, so the third reward is granted with nobody listening and
  // the count stays at 2.
  screen->setEnabled(false);
  EXPECT_TRUE(AdsManager::OnRewardedVideoCompleted.empty());
  grant();
  EXPECT_EQ(screen->countReward, 2);
}

TEST_F(SampleSceneTest, ButtonsCallTheManager) {
  screen->ShowMainBanner();
  screen->ShowRectBanner();
  EXPECT_TRUE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  EXPECT_TRUE(sdk.bannerVisible(AdFormat::MRec, "mrec"));
  screen->HideBanner();
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::Banner, "banner"));
  EXPECT_FALSE(sdk.bannerVisible(AdFormat::MRec, "mrec"));
  screen->ShowInterstitial();
  EXPECT_EQ(sdk.requestCount("interstitial.show"), 0);  // none loaded
  net->fillLoad(AdFormat::Interstitial);
  // No frame has run since the fill, so an ad can be shown before its load event has been handed
  // out.
  screen->ShowInterstitial();
  EXPECT_EQ(sdk.requestCount("interstitial.show"), 1);
}

}  // namespace
}  // namespace dv::game
