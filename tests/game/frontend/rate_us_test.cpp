/*
 * Loads a reduced gameplay scene over and over and checks on which starts the rating prompt opens
 * and what its buttons do to the time scale, the saved flag, the opened links and the click. The
 * prompt's counter is static and carries on across loads, so the result of a start depends on the
 * starts before it. The fixture resets the counter, the time scale and the process settings before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "game/core/pref_keys.h"
#include "game/core/settings.h"
#include "game/frontend/rate_us_script.h"
#include "game/level/game_manager.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

constexpr int kGameScene = 3;

// The gameplay scene reduced to the controller with its click source and the prompt, the
// prompt made first so that only its priority puts its first frame after the controller's.
struct RateUsTest : FrontendTest {
  // The scene builder reads this at each load, so a test changes it before startScene().
  int period = 4;
  RateUsScript* prompt = nullptr;
  GameManager* controller = nullptr;

  RateUsTest() {
    RateUsScript::iterationCounter = 0;
    Time::scale = 1;
    Settings s;
    s.storeURL = "https://play.google.com/store/apps/details?id=";
    s.packageIdentifier = "com.dairyvalley.farm";
    setSettings(s);
    // The prompt opens only with a network, so each test begins online.
    platform().setNetworkOverride(NetworkReach::LocalNetwork);
    saved().setInt(keys::Sounds, 1);
    // Runs again at every load and repoints prompt and controller, so these always refer to the
    // newest scene.
    world.scenes().add(kGameScene, "Game", [this](World&) {
      SceneObject& holder = object("RateUs");
      prompt = &holder.addBehaviour<RateUsScript>();
      prompt->isCounterBased = true;
      prompt->afterHowMuchIteration = period;
      SceneObject& popup = object("RateUsPopUp", &holder);
      prompt->rateUsPopUp = &popup;
      prompt->blackTexture = &object("Backdrop", &popup).addBehaviour<Image>();
      // Off at first, so that a later true shows the opened prompt blocking input behind it.
      prompt->blackTexture->raycastTarget = false;
      popup.setActive(false);

      SceneObject& gm = object("GameManager");
      controller = &gm.addBehaviour<GameManager>();
      auto click = std::make_shared<AudioClip>();
      click->samples.assign(480, 0.1f);
      controller->Clicksss = &gm.addBehaviour<AudioSource>();
      controller->Clicksss->clip = click;
    });
  }
  ~RateUsTest() override {
    RateUsScript::iterationCounter = 0;
    Time::scale = 1;
    setSettings(Settings{});
  }

  // Loads the gameplay scene and runs its first frame; whether the popup opened.
  bool startScene() {
    // Reloading the same index counts as a new start.
    world.loadSceneNow(std::to_string(kGameScene));
    frames(1);
    return prompt->rateUsPopUp->activeSelf();
  }
  // The starts among the first `count` that open the popup, each put off with the later button.
  std::vector<int> openingStarts(int count) {
    std::vector<int> opened;
    for (int start = 1; start <= count; ++start) {
      if (!startScene()) continue;
      opened.push_back(start);
      // Closes the popup so that the time scale is back at 1 before the next load.
      prompt->WillRateUsLaterButton();
    }
    return opened;
  }
  // Hides the base fixture's clicks(), which counts the audio manager's sound. This one counts the
  // current scene's controller, so it begins at 0 after each load.
  int clicks() const { return controller->Clicksss->plays(); }
};

// With a period of 4 the first four starts leave the counter at 4, 3, 2 and 1. The fifth finds 1,
// opens and resets it to 4, so the next openings are 9 and 13. A period of 1 opens on every start
// but the first, and zero or less never does.
TEST_F(RateUsTest, OpensOnTheStartsThePeriodGives) {
  struct Case {
    int period;
    std::vector<int> opens;
  } cases[] = {
      {4, {5, 9, 13}},
      {1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {0, {}},
      {-3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("N = " + std::to_string(c.period));
    RateUsScript::iterationCounter = 0;
    period = c.period;
    EXPECT_EQ(openingStarts(13), c.opens);
  }
}

TEST_F(RateUsTest, OpenPopupStandsTheGameStillAfterTheControllersFirstFrame) {
  period = 1;
  ASSERT_FALSE(startScene());
  EXPECT_EQ(Time::scale, 1);
  ASSERT_TRUE(startScene());
  EXPECT_EQ(Time::scale, 0);
  EXPECT_TRUE(prompt->blackTexture->raycastTarget);
  // Frames still run at scale 0, and nothing in them may start the game again or close the popup.
  frames(30);
  EXPECT_EQ(Time::scale, 0);
  EXPECT_TRUE(prompt->rateUsPopUp->activeSelf());
}

TEST_F(RateUsTest, LeavingTheSceneWithThePopupOpenLetsTheGameRun) {
  period = 1;
  world.scenes().add(1, "Menu", [](World&) {});
  startScene();
  ASSERT_TRUE(startScene());
  world.loadSceneNow("1");
  // The prompt that left with its scene must have put the scale back, as nothing in the menu scene
  // does.
  frames(1);
  EXPECT_EQ(Time::scale, 1);
  // A closed popup leaves the scale to whoever set it since.
  startScene();
  ASSERT_TRUE(startScene());
  prompt->WillRateUsLaterButton();
  // A value other than 1 tells a scale left alone from one reset on the way out.
  Time::scale = 0.5f;
  world.loadSceneNow("1");
  EXPECT_EQ(Time::scale, 0.5f);
}

TEST_F(RateUsTest, NeverOpensUnlessCounterBased) {
  period = 1;
  for (int start = 0; start < 4; ++start) {
    world.loadSceneNow(std::to_string(kGameScene));
    // Changed after the load, because the builder sets it to true, and before the first frame, in
    // which the prompt reads it.
    prompt->isCounterBased = false;
    frames(1);
    EXPECT_FALSE(prompt->rateUsPopUp->activeSelf());
  }
  // A prompt that is not counter based does not touch the counter either.
  EXPECT_EQ(RateUsScript::iterationCounter, 0);
}

TEST_F(RateUsTest, OfflineSkipsTheTurnAndTheNextComesAPeriodLater) {
  period = 3;
  EXPECT_FALSE(startScene());  // counter 3
  EXPECT_FALSE(startScene());  // 2
  EXPECT_FALSE(startScene());  // 1
  platform().setNetworkOverride(NetworkReach::None);
  EXPECT_FALSE(startScene());  // finds 1, offline: reset to 3
  EXPECT_EQ(Time::scale, 1);
  // Carrier counts as online just as the local network does. From 3 the next two starts leave 2
  // and 1, and the third finds 1 and opens.
  platform().setNetworkOverride(NetworkReach::Carrier);
  EXPECT_FALSE(startScene());
  EXPECT_FALSE(startScene());
  EXPECT_TRUE(startScene());
}

TEST_F(RateUsTest, RateButtonOpensTheStoreAndEndsThePromptForGood) {
  period = 1;
  startScene();
  ASSERT_TRUE(startScene());
  prompt->rateUsButton();
  EXPECT_EQ(Time::scale, 1);
  EXPECT_FALSE(prompt->rateUsPopUp->activeSelf());
  // This saved flag is what silences later starts, since it remains when the counter is reset.
  EXPECT_EQ(saved().getInt(keys::IsWeRated), 1);
  EXPECT_EQ(platform().linksOpened(), 1);
  EXPECT_EQ(platform().lastLink(),
            "https://play.google.com/store/apps/details?id=com.dairyvalley.farm");
  EXPECT_EQ(clicks(), 1);
  // The click has to sound even with the listener muted or paused.
  EXPECT_TRUE(controller->Clicksss->ignoreListenerVolume);
  EXPECT_TRUE(controller->Clicksss->ignoreListenerPause);
  EXPECT_EQ(openingStarts(5), std::vector<int>{});
  // A later launch counts afresh and still never asks.
  RateUsScript::iterationCounter = 0;
  EXPECT_EQ(openingStarts(5), std::vector<int>{});
  // Still the one link from the button: the ten further starts opened none.
  EXPECT_EQ(platform().linksOpened(), 1);
}

TEST_F(RateUsTest, LaterButtonResumesAndSavesNothing) {
  period = 1;
  startScene();
  ASSERT_TRUE(startScene());
  prompt->WillRateUsLaterButton();
  EXPECT_EQ(Time::scale, 1);
  EXPECT_FALSE(prompt->rateUsPopUp->activeSelf());
  // Tests for the key itself, as a stored 0 would also mean that something was saved.
  EXPECT_FALSE(saved().hasKey(keys::IsWeRated));
  EXPECT_EQ(platform().linksOpened(), 0);
  EXPECT_EQ(clicks(), 1);
  // With a period of 1, putting the prompt off brings it back on the very next start.
  EXPECT_TRUE(startScene());
}

TEST_F(RateUsTest, ButtonsAreSilentWhenSoundsAreOff) {
  period = 1;
  // Overrides the 1 that the fixture saved, and does so before the scene is loaded.
  saved().setInt(keys::Sounds, 0);
  startScene();
  ASSERT_TRUE(startScene());
  prompt->WillRateUsLaterButton();
  EXPECT_EQ(clicks(), 0);
  // The button still resumes the game: only its sound depends on the switch.
  EXPECT_EQ(Time::scale, 1);
}

}  // namespace
}  // namespace dv::game
