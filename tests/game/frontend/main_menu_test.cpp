/*
 * Drives the main menu through its button methods and the back key, then checks panels, saved
 * preferences, sound and scene loads. start() builds the menu inside a scene builder, loads that
 * scene and runs one frame, in which the menu reads the preferences and static flags, so these
 * must be set beforehand. Within a test the calls build on each other: each starts from the panels
 * that the one before left open.
 */
#include <gtest/gtest.h>

#include "game/core/settings.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "game/core/pref_keys.h"
#include "game/frontend/main_menu.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

// The menu's objects, made in the menu scene (build index 1) or, for the back key, in a
// scene of another index.
struct MainMenuTest : FrontendTest {
  MainMenu* menu = nullptr;
  AudioSource* music = nullptr;

  // Runs as the scene's builder, so each load makes a new set of objects and repoints menu and
  // music at them. Pointers taken before a reload must not be used after it.
  void build() {
    SceneObject& root = object("Menu");
    menu = &root.addBehaviour<MainMenu>();
    MainMenu& m = *menu;
    m.MainMenuImage = &object("MainMenuImage", &root);
    m.Starting = &object("Starting", &root);
    m.ButtonPanel = &object("ButtonPanel", &root);
    m.NewButtonPanel = &object("NewButtonPanel", &root);
    m.ButtonPanel3 = &object("ButtonPanel3", &root);
    m.Settings_Menu = &object("Settings_Menu", &root);
    m.PolicyPanel = &object("PolicyPanel", &root);
    m.QuitOption = &object("QuitOption", &root);
    m.NoLevelSelected = &object("NoLevelSelected", &root);
    // Hidden at first, so a panel found active later was opened by the menu. MainMenuImage and
    // Starting stay active.
    for (auto* panel : {m.ButtonPanel, m.NewButtonPanel, m.ButtonPanel3, m.Settings_Menu,
                        m.PolicyPanel, m.QuitOption})
      panel->setActive(false);
    m.SoundsOn = &object("SoundsOn", &root);
    m.SoundsOff = &object("SoundsOff", &root);
    m.MusicOn = &object("MusicOn", &root);
    m.MusicOff = &object("MusicOff", &root);
    m.VibrateOn = &object("VibrateOn", &root);
    m.VibrateOff = &object("VibrateOff", &root);
    // The index is the level number, as LevelSelected(4) must light entry 4.
    for (int i = 0; i < 10; ++i) {
      SceneObject& g = object("Highlight" + std::to_string(i), m.ButtonPanel);
      g.setActive(false);
      m.greenbuttons.push_back(&g);
    }
    m.Selectbutton = &buttonObject("Selectbutton", m.ButtonPanel);
    m.Select2 = &buttonObject("Select2", m.NewButtonPanel);
    m.Back1 = &buttonObject("Back1", m.ButtonPanel);
    m.Back2 = &buttonObject("Back2", m.NewButtonPanel);
    m.Arrow12 = &buttonObject("Arrow12", m.ButtonPanel);
    SceneObject& bgm = object("BGM", &root);
    music = &bgm.addBehaviour<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(48000, 0.05f);
    music->clip = clip;
    // Looping keeps playing() true until something stops the source, however short the clip is.
    music->loop = true;
    m.BGMSound = music;
  }

  void start(int sceneIndex = 1) {
    // A fresh registry lets one test call start() several times without adding the same index
    // twice.
    world.scenes() = SceneRegistry{};
    // The builder stays in the registry after start() returns. That works because its body uses
    // only the fixture and not the captured sceneIndex parameter.
    world.scenes().add(sceneIndex, sceneIndex == 1 ? "Main Menu" : "Other",
                       [&](World&) { build(); });
    // The following index must exist, since picking a level in scene 1 loads scene 2.
    registerEmptyScenes({sceneIndex + 1});
    world.loadSceneNow(std::to_string(sceneIndex));
    frames(1);
  }

  // Reads the object's own flag, not its parents', so a highlight can count as shown inside a
  // hidden panel.
  bool shownSelf(SceneObject* o) const { return o->activeSelf(); }
  // The release gets a frame of its own, so that the next call is a new press and not a key still
  // held.
  void pressBack() {
    world.service<Input>().inject(InputEvent::keyDown(Key::Escape));
    frames(1);
    world.service<Input>().inject(InputEvent::keyUp(Key::Escape));
    frames(1);
  }
};

TEST_F(MainMenuTest, FirstStartSwitchesEverythingOnAndMarksTheRun) {
  start();
  // The store starts empty, and the missing FirstTime is what makes the menu write 1 to every
  // switch.
  EXPECT_EQ(saved().getInt(keys::FirstTime), 1);
  EXPECT_EQ(saved().getInt(keys::Sounds), 1);
  EXPECT_EQ(saved().getInt(keys::Music), 1);
  EXPECT_EQ(saved().getInt(keys::VibrateMode), 1);
  EXPECT_EQ(saved().getInt(keys::OnceOnly), 1);
  for (auto* on : {menu->SoundsOn, menu->MusicOn, menu->VibrateOn}) EXPECT_TRUE(shownSelf(on));
  for (auto* off : {menu->SoundsOff, menu->MusicOff, menu->VibrateOff})
    EXPECT_FALSE(shownSelf(off));
  EXPECT_TRUE(music->playing());
  // Lets the music go on when the sound switch takes the listener volume to 0.
  EXPECT_TRUE(music->ignoreListenerVolume);
  EXPECT_FALSE(audio->isSoundMute);
  EXPECT_TRUE(usable(menu->Back1) && usable(menu->Back2) && usable(menu->Arrow12));
  // Both stay locked until a level is picked.
  EXPECT_FALSE(usable(menu->Selectbutton) || usable(menu->Select2));
  EXPECT_TRUE(shownSelf(menu->Starting));
  EXPECT_FALSE(shownSelf(menu->ButtonPanel));
}

TEST_F(MainMenuTest, SavedSettingsAreShownAndNormalised) {
  struct Case {
    int sounds, music, vibrate;
  };
  // Only 1 counts as on. Sounds 5, vibrate -3 and music 7 must therefore show as off and be
  // written back as 0.
  for (Case c : {Case{5, 0, 1}, Case{0, 1, -3}, Case{1, 7, 0}}) {
    SCOPED_TRACE(testing::Message() << c.sounds << " " << c.music << " " << c.vibrate);
    // Marks the run as not the first, or the menu would overwrite the values under test with 1.
    saved().setInt(keys::FirstTime, 1);
    saved().setInt(keys::Sounds, c.sounds);
    saved().setInt(keys::Music, c.music);
    saved().setInt(keys::VibrateMode, c.vibrate);
    // Starting from 0 makes the third case, with sounds at 1, prove that the menu raises the
    // volume itself.
    AudioListener::volume = 0;
    start();
    EXPECT_EQ(saved().getInt(keys::Sounds), c.sounds == 1 ? 1 : 0);
    EXPECT_EQ(saved().getInt(keys::Music), c.music == 1 ? 1 : 0);
    EXPECT_EQ(saved().getInt(keys::VibrateMode), c.vibrate == 1 ? 1 : 0);
    EXPECT_EQ(shownSelf(menu->SoundsOn), c.sounds == 1);
    EXPECT_EQ(shownSelf(menu->SoundsOff), c.sounds != 1);
    EXPECT_EQ(audio->isSoundMute, c.sounds != 1);
    EXPECT_EQ(shownSelf(menu->MusicOn), c.music == 1);
    EXPECT_EQ(music->playing(), c.music == 1);
    EXPECT_EQ(shownSelf(menu->VibrateOff), c.vibrate != 1);
    EXPECT_EQ(AudioListener::volume, c.sounds == 1 ? 1.0f : 0.0f);
  }
}

TEST_F(MainMenuTest, ComingBackFromTheGarageOpensLevelPageOne) {
  // A static flag, so it carries over from one scene to the next. It has to be set before the
  // menu's first frame.
  VehicleSelection::Goback = true;
  AudioListener::paused = true;
  start();
  EXPECT_TRUE(shownSelf(menu->ButtonPanel));
  EXPECT_FALSE(shownSelf(menu->Starting));
  // Used up once, so the next start shows the start screen again.
  EXPECT_FALSE(VehicleSelection::Goback);
  EXPECT_FALSE(AudioListener::paused);
}

TEST_F(MainMenuTest, SoundSwitchMutesEffectsButNotTheMusic) {
  start();
  // Counted after start(), so that only the clicks of the switch itself are compared.
  int before = clicks();
  menu->SoundSet(false);
  EXPECT_EQ(clicks(), before);  // switching off is silent
  EXPECT_EQ(AudioListener::volume, 0);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(saved().getInt(keys::Sounds), 0);
  EXPECT_TRUE(shownSelf(menu->SoundsOff));
  EXPECT_FALSE(shownSelf(menu->SoundsOn));
  menu->SoundSet(true);
  // The click comes only when sound is switched on, and exactly once.
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_EQ(AudioListener::volume, 1);
  EXPECT_EQ(saved().getInt(keys::Sounds), 1);
}

TEST_F(MainMenuTest, MusicAndVibrationSwitches) {
  start();
  menu->MusicSettings(false);
  EXPECT_FALSE(music->playing());
  EXPECT_EQ(saved().getInt(keys::Music), 0);
  EXPECT_TRUE(shownSelf(menu->MusicOff));
  menu->MusicSettings(true);
  EXPECT_TRUE(music->playing());
  EXPECT_TRUE(shownSelf(menu->MusicOn));

  menu->Vibration(false);
  // Switching vibration off must not vibrate. Switching it on does so once, as a sample.
  EXPECT_EQ(platform().vibrations(), 0);
  EXPECT_FALSE(audio->canVibrate);
  EXPECT_EQ(saved().getInt(keys::VibrateMode), 0);
  EXPECT_TRUE(shownSelf(menu->VibrateOff));
  menu->Vibration(true);
  EXPECT_EQ(platform().vibrations(), 1);
  EXPECT_EQ(saved().getInt(keys::VibrateMode), 1);
  EXPECT_TRUE(shownSelf(menu->VibrateOn));
}

TEST_F(MainMenuTest, LevelPickLoadsTheGarageHalfASecondLaterAndClicksOnce) {
  start();
  int before = clicks();
  menu->LevelSelected(3);
  EXPECT_EQ(GameManager::currentLevel, 3);
  EXPECT_EQ(clicks(), before + 1);
  // The first start set OnceOnly to 1. The first pick clicks and clears it, so the second pick
  // finds 0 and stays silent.
  EXPECT_EQ(saved().getInt(keys::OnceOnly), 0);
  menu->LevelSelected(4);  // a second pick: no click
  EXPECT_EQ(clicks(), before + 1);
  // The second pick moves the highlight: entry 3 is dark again and 4 alone is lit.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(shownSelf(menu->greenbuttons[i]), i == 4);
  EXPECT_TRUE(usable(menu->Selectbutton) && usable(menu->Select2));
  // With a load on its way, the buttons that would leave the page are locked.
  EXPECT_FALSE(usable(menu->Back1) || usable(menu->Back2) || usable(menu->Arrow12));
  // 29 frames are about 0.48 s and 31 about 0.52 s. Stepping around frame 30 keeps float rounding
  // at exactly half a second from deciding the result.
  frames(29);
  EXPECT_EQ(world.sceneIndex(), 1);
  frames(2);
  EXPECT_EQ(world.sceneIndex(), 2);
}

TEST_F(MainMenuTest, PlayWithoutAPickedLevelStaysAndKeepsTheButtonsLocked) {
  start();
  menu->PlayGame();
  // 60 frames, twice the delay of a picked level, so a load would have happened by now.
  run(1);
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_FALSE(usable(menu->Back1) || usable(menu->Back2) || usable(menu->Arrow12));
}

TEST_F(MainMenuTest, ScreensMoveAsTheButtonsSay) {
  start();
  menu->StartButton();
  EXPECT_TRUE(shownSelf(menu->ButtonPanel));
  EXPECT_FALSE(shownSelf(menu->Starting));
  // The level pages run ButtonPanel, NewButtonPanel, ButtonPanel3. ArrowButton goes one forward
  // and BackLevels one back, and both stop at the ends instead of wrapping.
  menu->ArrowButton();
  EXPECT_TRUE(shownSelf(menu->NewButtonPanel));
  EXPECT_FALSE(shownSelf(menu->ButtonPanel));
  menu->ArrowButton();
  EXPECT_TRUE(shownSelf(menu->ButtonPanel3));
  menu->ArrowButton();  // page 3 is the last
  EXPECT_TRUE(shownSelf(menu->ButtonPanel3));
  menu->BackLevels();
  EXPECT_TRUE(shownSelf(menu->NewButtonPanel));
  EXPECT_FALSE(shownSelf(menu->ButtonPanel3));
  menu->BackLevels();
  EXPECT_TRUE(shownSelf(menu->ButtonPanel));
  menu->BackLevels();  // page 1 is the first
  EXPECT_TRUE(shownSelf(menu->ButtonPanel));
  // Unlike BackLevels, this leaves the level pages altogether. The same method closes the settings
  // below.
  menu->BackButtons();
  EXPECT_TRUE(shownSelf(menu->Starting));
  EXPECT_FALSE(shownSelf(menu->ButtonPanel));

  menu->SettingsButton();
  // True while the settings or the privacy notice cover the menu, and false again once they are
  // left.
  EXPECT_TRUE(menu->IsMainMenu);
  EXPECT_TRUE(shownSelf(menu->Settings_Menu));
  menu->BackButtons();
  EXPECT_FALSE(menu->IsMainMenu);
  EXPECT_FALSE(shownSelf(menu->Settings_Menu));

  menu->QuitButton();
  EXPECT_TRUE(shownSelf(menu->QuitOption));
  EXPECT_FALSE(shownSelf(menu->Starting));
  menu->NoButton();
  EXPECT_FALSE(shownSelf(menu->QuitOption));
  EXPECT_TRUE(shownSelf(menu->Starting));
}

TEST_F(MainMenuTest, PrivacyNoticeAndLinksUseTheSettings) {
  start();
  menu->PolicyMenu();
  EXPECT_FALSE(shownSelf(menu->MainMenuImage));
  EXPECT_TRUE(shownSelf(menu->PolicyPanel));
  EXPECT_TRUE(menu->IsMainMenu);
  menu->VisitWeb();
  EXPECT_EQ(platform().lastLink(), settings().privacyPolicyURL);
  EXPECT_TRUE(shownSelf(menu->MainMenuImage));
  // Visiting the link brings the menu image back but leaves the notice up. Only AcceptMenu closes
  // it.
  EXPECT_TRUE(shownSelf(menu->PolicyPanel));
  EXPECT_FALSE(menu->IsMainMenu);
  menu->AcceptMenu();
  EXPECT_FALSE(shownSelf(menu->PolicyPanel));
  menu->RateButton();
  // The store link is the plain join of the two settings, with no separator added between them.
  EXPECT_EQ(platform().lastLink(), settings().storeURL + settings().packageIdentifier);
  // One link from VisitWeb and one from RateButton.
  EXPECT_EQ(platform().linksOpened(), 2);
}

TEST_F(MainMenuTest, QuitDialogSkipsWhatTheSceneLeftOut) {
  start();
  menu->QuitOption = nullptr;
  menu->QuitButton();
  // The start screen is hidden even though there is no dialog to show in its place.
  EXPECT_FALSE(shownSelf(menu->Starting));
  menu->NoButton();  // nothing to close: the start screen stays as it is
  EXPECT_FALSE(shownSelf(menu->Starting));
}

TEST_F(MainMenuTest, BackKeyIsIgnoredInTheMenuScene) {
  start(1);
  pressBack();
  EXPECT_FALSE(shownSelf(menu->QuitOption));
}

TEST_F(MainMenuTest, BackKeyElsewhereOpensTheQuitDialogFromTheStartScreenOnly) {
  // Any index other than 1 would do. start() also registers index 6 after it.
  start(5);
  menu->SettingsButton();
  pressBack();
  EXPECT_FALSE(shownSelf(menu->QuitOption));  // settings open
  menu->BackButtons();
  menu->StartButton();
  pressBack();
  EXPECT_FALSE(shownSelf(menu->QuitOption));  // a level page is open
  // Back on the start screen with nothing open, which is the one state where the key may open the
  // dialog.
  menu->BackButtons();
  pressBack();
  EXPECT_TRUE(shownSelf(menu->QuitOption));
  EXPECT_FALSE(shownSelf(menu->Starting));
}

}  // namespace
}  // namespace dv::game
