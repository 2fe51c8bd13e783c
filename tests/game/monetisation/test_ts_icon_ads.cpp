/*
 * Follows promotion icons from the fetched list to the store page: the keeper opens the panel,
 * each icon polls until a record with a loaded image is there for it, then shows it and answers
 * taps. Further tests cover the keeper's back-key scene switching, its survival across scene
 * loads, and the placing of ScaleIcons at the camera's edge. Tests add a panel, wait for
 * adsFetched and then open the panel, because icons start waiting only once their places are on
 * screen.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/layout_rect.h"
#include "game/monetisation/scale_icons.h"
#include "tests/game/monetisation/promo_test_world.h"

namespace dv::game {
namespace {

using IconsTest = PromoTest;

// Looks at the first n icons only, so a test can wait for the places it expects to be filled.
bool allShowing(const PromoPanel& p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!p.icons[i]->showingAd) return false;
  return true;
}

TEST_F(IconsTest, AnIconShowsItsRecordAndATapOpensItsStorePage) {
  setList({record(1, "com.dairyvalley.tractorrush", true, icon("1.png")),
           record(2, "com.dairyvalley.sheepdash", true, icon("2.png"))});
  PromoPanel p = addPanel(2);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  p.keeper->MoreGamesClicked();
  EXPECT_TRUE(p.panel->activeSelf());
  EXPECT_FALSE(p.moreGames->activeSelf());
  // The icons start waiting once their places are on screen, one poll interval at a time.
  frame();
  // Still within the first wait: although the list is there, nothing is drawn and no tap is taken
  // yet.
  EXPECT_FALSE(p.image(0).enabled());
  EXPECT_FALSE(p.button(0).enabled());
  ASSERT_TRUE(runUntil([&] { return allShowing(p, 2); }, 3));

  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(p.image(i).enabled());
    EXPECT_TRUE(p.button(i).enabled());
    EXPECT_EQ(p.image(i).sprite, p.keeper->fetchedAds[i].myTexture);
    EXPECT_EQ(p.image(i).uv, Rect(0, 0, 1, 1));
    EXPECT_TRUE(p.button(i).boundTo("onclick"));
  }
  // Tapping the second place shows that each button opens its own record's page, not the first
  // one's.
  tapCentreOf(*p.places[1]);
  EXPECT_EQ(platform().linksOpened(), 1);
  EXPECT_EQ(platform().lastLink(), std::string(kStore) + "com.dairyvalley.sheepdash");

  p.keeper->CancelMoreGames();
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_TRUE(p.moreGames->activeSelf());
}

// Closing the panel during the first wait must not leave the icons stuck: opening it again has to
// start the wait anew.
TEST_F(IconsTest, IconsClosedWithinTheirFirstWaitShowWhenThePanelOpensAgain) {
  setList({record(1, "com.dairyvalley.tractorrush", true, icon("1.png")),
           record(2, "com.dairyvalley.sheepdash", true, icon("2.png"))});
  PromoPanel p = addPanel(2);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  p.keeper->MoreGamesClicked();
  // Without this frame the panel would close before the icons had begun to wait, and the
  // interrupted wait would not be tested.
  frame();  // the icons' first frame: they start waiting
  p.keeper->CancelMoreGames();
  frame();
  p.keeper->MoreGamesClicked();
  ASSERT_TRUE(runUntil([&] { return allShowing(p, 2); }, 3));
  EXPECT_TRUE(p.button(1).enabled());
  // Closed and opened again once shown, they stay shown and wait no more.
  p.keeper->CancelMoreGames();
  frame();
  p.keeper->MoreGamesClicked();
  frame();
  EXPECT_TRUE(p.image(0).enabled());
  EXPECT_EQ(p.icons[0]->runningSequences(), 0);
}

TEST_F(IconsTest, IconsWhoseImagesFailLeaveTheirPlacesToTheOthers) {
  // 40 bytes hold the 8-byte PNG signature and the 25-byte header chunk and end 7 bytes into the
  // next chunk, so the size can be read but the pixels are missing.
  std::string truncated = test::pngFile(8, 8, test::solid(8, 8, 1, 2, 3)).substr(0, 40);
  // Five records fail in different ways: a missing file, a body that is no image, a cut-off PNG,
  // an image of 1025 pixels a side, and an address that is not http. The sixth is good and moves
  // up to place 0.
  setList({record(1, "com.studio.missing", true, server.url("/files/none.png")),
           record(2, "com.studio.garbage", true, serve("garbage.png", "<html>oops</html>")),
           record(3, "com.studio.truncated", true, serve("truncated.png", truncated)),
           record(4, "com.studio.huge", true, icon("huge.png", 1025)),
           record(5, "com.studio.ftp", true, "ftp://127.0.0.1/icon.png"),
           record(6, "com.studio.good", true, icon("good.png"))});
  PromoPanel p = addPanel(6);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched; }));
  p.keeper->MoreGamesClicked();
  ASSERT_TRUE(runUntil([&] { return p.icons[0]->showingAd; }, 3));
  // Gives the other icons time to find that no record is left and to stop polling.
  seconds(3);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(p.keeper->fetchedAds[i].ready);
    EXPECT_TRUE(p.keeper->fetchedAds[i].iconFailed);
  }
  for (size_t i = 1; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(p.places[i]->activeInScene());
    EXPECT_FALSE(p.icons[i]->showingAd);
    EXPECT_FALSE(p.image(i).enabled());
    EXPECT_FALSE(p.button(i).enabled());
    EXPECT_EQ(p.icons[i]->runningSequences(), 0);  // no record is left for it
  }
  EXPECT_TRUE(p.image(0).enabled());
  // The list and the icons with http addresses; the ftp one is never fetched.
  EXPECT_EQ(http.requestsSent(), 1 + 5);

  // The place is active but its button is off, so the tap opens nothing.
  tapCentreOf(*p.places[1]);
  EXPECT_EQ(platform().linksOpened(), 0);
  tapCentreOf(*p.places[0]);
  EXPECT_EQ(platform().lastLink(), std::string(kStore) + "com.studio.good");
}

// The identifier is appended to the store address as it stands, so CallIcon checks it again even
// for a record that never went through the list's filter.
TEST_F(IconsTest, AStoreLinkIsOnlyMadeFromAPackageIdentifier) {
  IconAd ad;
  ad.bundle_id = "com.x&referrer=evil";
  ad.CallIcon();
  EXPECT_EQ(platform().linksOpened(), 0);
  ad.bundle_id = "com.dairyvalley.orcharddays";
  ad.CallIcon();
  EXPECT_EQ(platform().lastLink(), std::string(kStore) + "com.dairyvalley.orcharddays");
}

TEST_F(IconsTest, TheKeeperShowsARecordOnItsOwnImageAtTheSpritesSize) {
  setList({record(1, "com.dairyvalley.tractorrush", true, icon("1.png", 64))});
  PromoPanel p = addPanel(1);
  ASSERT_TRUE(runUntil([&] { return p.keeper->adsFetched && p.keeper->fetchedAds[0].ready; }));
  // The keeper sits on the canvas; give it an image of its own to show records on.
  Image& keeperImage = p.keeper->object().addBehaviour<Image>();
  LayoutRect& keeperRect = p.keeper->object().addBehaviour<LayoutRect>();
  // An index past the end of the list leaves the image as it was.
  p.keeper->ShowAdIcon(3);  // no such record
  EXPECT_EQ(keeperImage.sprite, nullptr);
  p.keeper->ShowAdIcon(0);
  EXPECT_EQ(keeperImage.sprite, p.keeper->fetchedAds[0].myTexture);
  EXPECT_TRUE(keeperImage.raycastTarget);
  // The rectangle takes the icon's size in pixels, 64 x 64 here.
  EXPECT_EQ(keeperRect.layout.size, Vec2(64, 64));
}

// Registers three empty scenes and starts in the one with index 1, so a back press that is
// accepted shows up as a changed scene index.
class BackKeyTest : public PromoTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) world.scenes().add(i, "Scene" + std::to_string(i), [](World&) {});
    world.loadSceneNow("1");
  }
  // Press and release get a frame each, so the next call counts as a new press and not as a key
  // still held.
  void pressBack() {
    input.inject(InputEvent::keyDown(Key::Escape));
    frame();
    input.inject(InputEvent::keyUp(Key::Escape));
    frame();
  }
};

// The first press switches from scene 1 to 2, and the second, about half a second later, is
// ignored. The third comes about 1.07 s after the first but only half a second after the second,
// so an ignored press does not restart the second that has to pass.
TEST_F(BackKeyTest, TwoPressesWithinASecondSwitchScenesOnce) {
  PromoPanel p = addPanel(1);
  seconds(1.5);
  pressBack();
  EXPECT_EQ(world.sceneIndex(), 2);
  EXPECT_NEAR(p.keeper->lastEscape, 1.5 + 1.0 / 60, 0.01);
  seconds(0.5);
  pressBack();
  EXPECT_EQ(world.sceneIndex(), 2);
  seconds(0.5);
  pressBack();  // more than a second after the first
  EXPECT_EQ(world.sceneIndex(), 1);
  // The keeper survived both loads and still answers.
  EXPECT_EQ(ServerIconAD::serverAdInstance, p.keeper);
}

// No earlier press is needed for this: at about 0.5 s the very first one already has no effect.
TEST_F(BackKeyTest, APressInTheFirstSecondIsIgnored) {
  addPanel(1);
  seconds(0.5);
  pressBack();
  EXPECT_EQ(world.sceneIndex(), 1);
}

TEST_F(BackKeyTest, ASecondKeeperInALaterSceneRemovesItselfAndTheFirstKeepsItsList) {
  setList({record(1, "com.dairyvalley.tractorrush", true, icon("1.png"))});
  PromoPanel first = addPanel(1);
  ASSERT_TRUE(runUntil([&] { return first.keeper->adsFetched; }));
  // This scene builds a keeper of its own, as happens when a scene holding one is loaded while the
  // first keeper is still alive.
  world.scenes().add(3, "Later", [this](World&) { addPanel(1, "CrossPromotion"); });
  world.loadSceneNow("3");
  frame();
  EXPECT_EQ(world.findAll("CrossPromotion").size(), 1u);
  EXPECT_EQ(ServerIconAD::serverAdInstance, first.keeper);
  EXPECT_EQ(first.keeper->fetchedAds.size(), 1u);
  // The second keeper was gone without asking the server for the list.
  EXPECT_EQ(listHits, 1);
}

TEST_F(IconsTest, ScaleIconsSizesToTheCameraAndMovesToItsLeftEdge) {
  SceneObject& camObject = world.createObject("Main Camera");
  camObject.setTag("MainCamera");
  Camera& cam = camObject.addBehaviour<Camera>();
  cam.projection = Camera::Projection::Orthographic;
  cam.orthographicSize = 5;
  camObject.transform().setPosition({3, 0, -10});
  SceneObject& icons = world.createObject("Icons");
  // Kept inactive while the position is set and the behaviour added, so ScaleIcons first runs with
  // the camera and its own starting position in place.
  icons.setActive(false);
  icons.transform().setPosition({0, 2, 4});
  icons.addBehaviour<ScaleIcons>();
  icons.setActive(true);
  EXPECT_EQ(icons.transform().localScale(), Vec3(900, 900, 1));
  // An orthographic camera's size is half its height, so half the width is size times aspect. At
  // 16:9 that is about 8.89, which puts the left edge at 3 - 8.89 = -5.89; y and z keep their
  // values.
  float halfWidth = 5.0f * cam.aspect();
  EXPECT_NEAR(icons.transform().position().x, 3 - halfWidth, 1e-3);
  EXPECT_NEAR(icons.transform().position().y, 2, 1e-5);
  EXPECT_NEAR(icons.transform().position().z, 4, 1e-5);
}

}  // namespace
}  // namespace dv::game
