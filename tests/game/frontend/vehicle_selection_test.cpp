/*
 * Plays through the garage screen: browsing vehicles, buying them, earning coins by video, and
 * leaving for the menu or the level. The constructor places an ads manager on a scripted network,
 * build() assembles the garage and wires its fields, and start() registers it as scene 2 and loads
 * it. Tests that depend on saved values write them before start(), because the garage reads them
 * as it opens. They then call the button handlers directly and check panels, saved keys and the
 * scene index.
 */
#include <gtest/gtest.h>

#include "engine/ads/mediation_sdk.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

// The garage (build index 2) with four vehicles, between an empty menu and gameplay scene.
struct VehicleSelectionTest : FrontendTest {
  VehicleSelection* garage = nullptr;
  ScriptedAdNetwork* ads = nullptr;
  AudioSource* music = nullptr;

  VehicleSelectionTest() {
    auto network = std::make_unique<ScriptedAdNetwork>();
    ads = network.get();
    world.service<MediationSdk>().setNetwork(std::move(network));
    // The manager is placed ahead of any scene load and stays alive across it, so a garage loaded
    // later can still ask it for ads.
    world.build([&] {
      SceneObject& o = object("AdsManager");
      auto& m = o.addBehaviour<AdsManager>();
      m.rewardedID = "rewarded";
      m.interstitialID = "interstitial";
    });
  }

  // Runs as the loader of scene 2, so each load makes a new garage and overwrites the garage and
  // music pointers; copies taken before an earlier load must not be used again.
  void build() {
    SceneObject& root = object("Garage");
    garage = &root.addBehaviour<VehicleSelection>();
    VehicleSelection& g = *garage;
    g.totalCashText = &object("Cash", &root).addBehaviour<Text>("-");
    g.PriceText = &object("Price", &root).addBehaviour<Text>("scene text");
    g.PriceTag = &object("PriceTag", &root);
    g.buyButton = &buttonObject("Buy", &root);
    g.selectButton = &buttonObject("Select", &root);
    // Select starts hidden and Buy starts shown, so for an owned vehicle the garage itself has to
    // swap them.
    g.selectButton->setActive(false);
    g.nextButton = &buttonObject("Next", &root);
    g.previousButton = &buttonObject("Previous", &root);
    g.hud = &object("Hud", &root);
    g.WatchAdd = &buttonObject("WatchAdd", &root);
    g.SelectionPanel = &object("SelectionPanel", &root);
    for (const char* name :
         {"NECMessage", "ConfirmBuy", "PermissionForAd", "CheckInternet", "youAreRewarded"}) {
      SceneObject& dialog = object(name, &root);
      dialog.setActive(false);
    }
    // The lookup goes by name, so these strings must match the list above exactly.
    g.NECMessage = root.findChild("NECMessage");
    g.ConfirmBuy = root.findChild("ConfirmBuy");
    g.PermissionForAd = root.findChild("PermissionForAd");
    g.CheckInternet = root.findChild("CheckInternet");
    g.youAreRewarded = root.findChild("youAreRewarded");
    g.Play = buttonObject("Play", &root).get<Button>();
    for (int i = 0; i < 3; ++i)
      g.specsSlider.push_back(&object("Bar", &root).addBehaviour<Image>());
    // Bars start empty, so a later fill value proves that the garage moved them.
    for (Image* bar : g.specsSlider) bar->setFill(0);
    music = &object("BGM", &root).addBehaviour<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(48000, 0.05f);
    music->clip = clip;
    // Looping keeps playing() true however long a test runs.
    music->loop = true;
    g.BGMSound = music;
    SceneObject& cam = object("StoreCamera");
    // The camera is tilted and turned on purpose: with zero angles, a garage that reset the
    // rotation would go unnoticed.
    cam.transform().setEulerAngles({10, 30, 0});
    g.StoreCamera = &cam.addBehaviour<Camera>();
    // A row holds three bar values, the price and the display position. A bar value of 70 becomes
    // a fill of 0.70, and the first bar value is also what gets saved as Speed.
    g.ModelSpecs = {{40, 50, 60, 0, {0, 0, 0}},
                    {70, 40, 55, 300, {12, 0, 0}},
                    {55, 65, 80, 600, {24, 0, 0}},
                    {90, 70, 45, 1000, {36, 0, 0}}};
    // Has to match the four rows above; it makes 3 the last index that Next() can reach.
    g.Items = 4;
  }

  void start() {
    // A fresh registry drops the scenes of an earlier start(), so one test can open the garage
    // several times.
    world.scenes() = SceneRegistry{};
    world.scenes().add(2, "Garage", [&](World&) { build(); });
    registerEmptyScenes({1, 3});
    world.loadSceneNow("2");
    frames(1);
  }

  bool shownSelf(SceneObject* o) const { return o->activeSelf(); }
  std::string cashText() const { return garage->totalCashText->text; }
};

TEST_F(VehicleSelectionTest, FreshInstallOwnsTheFirstVehicleOnly) {
  // Half speed beforehand makes the check for 1 below prove that opening the garage resets it.
  Time::scale = 0.5f;
  start();
  EXPECT_TRUE(saved().hasKey(keys::Cash));
  EXPECT_EQ(saved().getInt(keys::Cash), 0);
  EXPECT_EQ(cashText(), "0");
  EXPECT_EQ(saved().getInt(keys::buyItemKey(0)), 1);
  EXPECT_TRUE(shownSelf(garage->selectButton));
  EXPECT_FALSE(shownSelf(garage->buyButton));
  EXPECT_FALSE(usable(garage->previousButton));
  EXPECT_TRUE(usable(garage->nextButton));
  EXPECT_FALSE(shownSelf(garage->PriceTag));
  EXPECT_FALSE(garage->Play->object().activeSelf());
  // The label is written on browsing, not on opening, so it still holds what the scene gave it.
  EXPECT_EQ(garage->PriceText->text, "scene text");
  EXPECT_EQ(Time::scale, 1);
  // Fresh install: "Music" reads 0, so the music does not start.
  EXPECT_FALSE(music->playing());
  EXPECT_TRUE(music->ignoreListenerVolume);
}

TEST_F(VehicleSelectionTest, ListenerFollowsTheSoundSetting) {
  struct Case {
    int sounds;
    float before, after;
  };
  // A setting of 1 raises the listener to full volume, 0 mutes it, and another value such as 4
  // leaves the 0.3 it had. The music plays in all three cases because Music is 1.
  for (Case c : {Case{1, 0.3f, 1}, Case{0, 0.3f, 0}, Case{4, 0.3f, 0.3f}}) {
    SCOPED_TRACE(c.sounds);
    saved().setInt(keys::Sounds, c.sounds);
    saved().setInt(keys::Music, 1);
    AudioListener::volume = c.before;
    start();
    EXPECT_FLOAT_EQ(AudioListener::volume, c.after);
    EXPECT_TRUE(music->playing());
  }
}

TEST_F(VehicleSelectionTest, BrowsingShowsPriceAndOwnershipAndLocksTheButtonsBriefly) {
  // Owning vehicle 2 lets two steps of Next() meet both states: vehicle 1 is for sale, vehicle 2
  // can be selected.
  saved().setInt(keys::buyItemKey(2), 1);
  start();
  garage->Next();
  EXPECT_EQ(garage->arrayIndex, 1);
  EXPECT_EQ(garage->PriceText->text, "300");
  EXPECT_TRUE(shownSelf(garage->buyButton));
  EXPECT_FALSE(shownSelf(garage->selectButton));
  EXPECT_FALSE(usable(garage->nextButton));
  // The tag is looked at after a frame, while the text and the two buttons have to be right as
  // soon as Next() returns.
  frames(1);
  EXPECT_TRUE(shownSelf(garage->PriceTag));
  // One frame and 0.65 s are still inside the lock, and another 0.1 s is past it, so the lock ends
  // somewhere between about 0.67 and 0.77 s.
  run(0.65);
  EXPECT_FALSE(usable(garage->nextButton));
  run(0.1);
  EXPECT_TRUE(usable(garage->nextButton));
  EXPECT_TRUE(usable(garage->previousButton));
  garage->Next();
  EXPECT_EQ(garage->PriceText->text, "600");
  EXPECT_TRUE(shownSelf(garage->selectButton));
  EXPECT_FALSE(shownSelf(garage->buyButton));
  // The handlers are called directly, so two steps in a row go through although the buttons
  // themselves are locked.
  garage->Previous();
  garage->Previous();
  EXPECT_EQ(garage->arrayIndex, 0);
  frames(1);
  EXPECT_FALSE(shownSelf(garage->PriceTag));
  garage->Previous();  // at the first vehicle nothing changes
  EXPECT_EQ(garage->arrayIndex, 0);
  // The end of the lock must not make Previous usable again at the first vehicle.
  run(0.8);
  EXPECT_FALSE(usable(garage->previousButton));
}

TEST_F(VehicleSelectionTest, NextAtTheLastVehicleStaysAndKeepsNextUnusable) {
  start();
  for (int i = 0; i < 3; ++i) garage->Next();
  EXPECT_EQ(garage->arrayIndex, 3);
  // A step past the end must not carry the index beyond the last row of ModelSpecs.
  garage->Next();
  EXPECT_EQ(garage->arrayIndex, 3);
  run(0.8);
  EXPECT_FALSE(usable(garage->nextButton));
  EXPECT_TRUE(usable(garage->previousButton));
}

TEST_F(VehicleSelectionTest, BarsAndCameraSettleOnTheVehicleOnDisplay) {
  start();
  garage->Next();
  // Bars and camera glide towards their targets; eight seconds bring what is left of the way below
  // the 0.01 tolerance.
  run(8);
  EXPECT_NEAR(garage->specsSlider[0]->fill(), 0.70f, 0.01f);
  EXPECT_NEAR(garage->specsSlider[1]->fill(), 0.40f, 0.01f);
  EXPECT_NEAR(garage->specsSlider[2]->fill(), 0.55f, 0.01f);
  Transform& cam = garage->StoreCamera->transform();
  // The camera stands 15 units back from the display position along its own view direction, and 1
  // unit higher. For vehicle 1 that is measured from (12, 0, 0).
  Vec3 expected = Vec3{12, 0, 0} - cam.forward() * 15 + Vec3{0, 1, 0};
  EXPECT_NEAR(distance(cam.position(), expected), 0, 0.01f);
  // The camera only moves: its view direction is the scene's.
  EXPECT_NEAR(cam.eulerAngles().y, 30, 0.01f);
}

TEST_F(VehicleSelectionTest, PurchaseAtExactlyThePriceLeavesNothing) {
  // A balance equal to the price is the boundary case: it has to be enough, and 300 - 300 leaves
  // 0.
  saved().setInt(keys::Cash, 300);
  start();
  garage->Next();
  garage->Buy();
  EXPECT_TRUE(shownSelf(garage->ConfirmBuy));
  EXPECT_FALSE(shownSelf(garage->hud));
  EXPECT_FALSE(shownSelf(garage->WatchAdd));
  // Yes() completes the purchase that Buy() asked about; afterwards two separate keys record the
  // ownership.
  garage->Yes();
  EXPECT_EQ(saved().getInt(keys::Cash), 0);
  EXPECT_EQ(cashText(), "0");
  EXPECT_EQ(saved().getInt(keys::buyItemKey(1)), 1);
  EXPECT_EQ(saved().getInt(keys::ownedIndexKey(1)), 1);
  EXPECT_TRUE(shownSelf(garage->selectButton));
  EXPECT_FALSE(shownSelf(garage->buyButton));
  EXPECT_FALSE(shownSelf(garage->ConfirmBuy));
  EXPECT_TRUE(shownSelf(garage->hud));
  EXPECT_TRUE(shownSelf(garage->WatchAdd));
}

TEST_F(VehicleSelectionTest, TooFewCoinsShowTheMessageAndChangeNothingSaved) {
  // One coin below the price of 300 is refused.
  saved().setInt(keys::Cash, 299);
  start();
  garage->Next();
  garage->Buy();
  EXPECT_TRUE(shownSelf(garage->NECMessage));
  EXPECT_FALSE(shownSelf(garage->ConfirmBuy));
  EXPECT_EQ(saved().getInt(keys::Cash), 299);
  // The key must be absent altogether, not merely hold 0, after a refused purchase.
  EXPECT_FALSE(saved().hasKey(keys::buyItemKey(1)));
  garage->OKButton();
  EXPECT_FALSE(shownSelf(garage->NECMessage));
  EXPECT_TRUE(shownSelf(garage->hud));
  EXPECT_TRUE(shownSelf(garage->WatchAdd));
}

TEST_F(VehicleSelectionTest, GrantedVideoPaysExactlyAHundredOnce) {
  // A reachable network is forced, since offline WatchVideo_yes() ends in the connection message
  // instead.
  platform().setNetworkOverride(NetworkReach::LocalNetwork);
  saved().setInt(keys::Cash, 40);
  start();
  // The ad has to be filled before the video is asked for; with none loaded, the same path opens
  // CheckInternet.
  ads->fillLoad(AdFormat::Rewarded);
  frames(1);
  garage->WatchVideo();
  EXPECT_TRUE(shownSelf(garage->PermissionForAd));
  EXPECT_FALSE(shownSelf(garage->SelectionPanel));
  garage->WatchVideo_yes();
  EXPECT_FALSE(shownSelf(garage->PermissionForAd));
  EXPECT_TRUE(shownSelf(garage->SelectionPanel));
  ASSERT_TRUE(ads->onScreen());
  // The network plays the ad's life in order: on display, rewarded, closed. The balance is read
  // two frames later, when 40 + 100 has to give 140 and not 240.
  ads->display();
  ads->grantReward();
  ads->close();
  frames(2);
  EXPECT_EQ(saved().getInt(keys::Cash), 140);
  EXPECT_EQ(cashText(), "140");
  EXPECT_TRUE(shownSelf(garage->youAreRewarded));
  EXPECT_FALSE(shownSelf(garage->CheckInternet));
  garage->OKButton();
  EXPECT_FALSE(shownSelf(garage->youAreRewarded));
}

TEST_F(VehicleSelectionTest, VideoThatCannotBeShownTellsOfTheNetwork) {
  platform().setNetworkOverride(NetworkReach::Carrier);
  start();
  // Loads may already have been requested while the garage opened, so the failed show is measured
  // as one more than this count.
  int loads = world.service<MediationSdk>().requestCount("rewarded.load");
  garage->WatchVideo();
  garage->WatchVideo_yes();  // nothing loaded yet
  EXPECT_TRUE(shownSelf(garage->CheckInternet));
  EXPECT_FALSE(shownSelf(garage->PermissionForAd));
  EXPECT_EQ(world.service<MediationSdk>().requestCount("rewarded.load"), loads + 1);
  EXPECT_EQ(saved().getInt(keys::Cash), 0);
  garage->Ok_CheckInternet();
  EXPECT_FALSE(shownSelf(garage->CheckInternet));
  EXPECT_TRUE(shownSelf(garage->WatchAdd));
}

TEST_F(VehicleSelectionTest, OfflineVideoRequestShowsTheMessageWithoutAsking) {
  platform().setNetworkOverride(NetworkReach::None);
  start();
  garage->WatchVideo();
  garage->WatchVideo_yes();
  EXPECT_TRUE(shownSelf(garage->CheckInternet));
  EXPECT_FALSE(shownSelf(garage->PermissionForAd));
  EXPECT_EQ(world.service<MediationSdk>().requestCount("rewarded.show"), 0);
  // The connection message was not dismissed, so this second round also shows that it does not
  // stay open behind the next dialog.
  garage->WatchVideo();
  garage->WatchVideo_No();
  EXPECT_FALSE(shownSelf(garage->PermissionForAd));
  EXPECT_FALSE(shownSelf(garage->CheckInternet));
  EXPECT_TRUE(shownSelf(garage->SelectionPanel));
}

TEST_F(VehicleSelectionTest, RewardsReachOnlyARunningGarage) {
  start();
  // The event is raised directly with no ad involved, so the subscription alone decides whether
  // the 100 coins arrive.
  AdsManager::OnRewardedVideoCompleted();
  EXPECT_EQ(saved().getInt(keys::Cash), 100);
  garage->setEnabled(false);
  AdsManager::OnRewardedVideoCompleted();
  EXPECT_EQ(saved().getInt(keys::Cash), 100);
  // Enabled again first, so that the next check depends on leaving the scene and not on the
  // earlier disabling.
  garage->setEnabled(true);
  world.loadSceneNow("1");  // leaving the garage unsubscribes it
  AdsManager::OnRewardedVideoCompleted();
  EXPECT_EQ(saved().getInt(keys::Cash), 100);
}

TEST_F(VehicleSelectionTest, SelectEquipsAnOwnedVehicleAndStartsTheLevel) {
  saved().setInt(keys::buyItemKey(3), 1);
  saved().setInt(keys::EquipedItem, 1);
  start();
  // Three steps from index 0 reach vehicle 3, whose first bar value, 90, becomes the saved Speed.
  for (int i = 0; i < 3; ++i) garage->Next();
  garage->Select();
  frames(1);
  EXPECT_EQ(saved().getInt(keys::EquipedItem), 3);
  EXPECT_FLOAT_EQ(saved().getFloat(keys::Speed), 90);
  EXPECT_EQ(world.sceneIndex(), 3);
}

TEST_F(VehicleSelectionTest, SelectOnAVehicleNotOwnedKeepsTheEquippedOne) {
  saved().setInt(keys::EquipedItem, 0);
  start();
  garage->Next();
  garage->Select();
  frames(1);
  EXPECT_EQ(saved().getInt(keys::EquipedItem), 0);
  // Speed comes from the vehicle on display, 70 for vehicle 1, while the equipped index stays 0.
  EXPECT_FLOAT_EQ(saved().getFloat(keys::Speed), 70);
  EXPECT_EQ(world.sceneIndex(), 3);
}

TEST_F(VehicleSelectionTest, BackReturnsToTheMenuAndNextSceneSavesNothing) {
  start();
  garage->Back_Scene();
  frames(1);
  EXPECT_TRUE(VehicleSelection::Goback);
  EXPECT_EQ(world.sceneIndex(), 1);

  // Goback is static and outlives the scene, so it is put back before the second visit.
  VehicleSelection::Goback = false;
  start();
  garage->Next_Scene();
  frames(1);
  EXPECT_EQ(world.sceneIndex(), 3);
  EXPECT_FALSE(saved().hasKey(keys::EquipedItem));
  EXPECT_FALSE(saved().hasKey(keys::Speed));
}

}  // namespace
}  // namespace dv::game
