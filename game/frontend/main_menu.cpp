/*
 * Turns the menu's button presses into panel switches, saved preferences and scene loads. A level
 * pick passes from LevelSelected, which stores GameManager::currentLevel and lights one entry of
 * greenbuttons, to PlayKro, which checks that the two agree before it loads the next scene. Sound,
 * music and vibration each have a method that restores the saved state at the start and one that
 * takes a new state from the player; both kinds update the on/off pictures and write the
 * preference. Which panels are shown is itself the record of the current page, so the page methods
 * test visibility instead of a counter.
 */
#include "game/frontend/main_menu.h"

#include "game/core/settings.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "game/core/audio_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/frontend/vehicle_selection.h"
#include "game/level/game_manager.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {

// The initializer runs during static initialization, so the type is registered without a call from
// elsewhere.
const bool registered = [] {
  InspectorRegistry::global().registerType<MainMenu>("MainMenu");
  return true;
}();

constexpr int kMenuScene = 1;
constexpr int kGarageScene = 2;

// Sets both objects from one flag, so a switch does not show its on and off pictures together.
void showPair(SceneObject* on, SceneObject* off, bool isOn) {
  setShown(on, isOn);
  setShown(off, !isOn);
}

void setSoundMute(bool mute) {
  if (AudioManager::instance) AudioManager::instance->isSoundMute = mute;
}

}  // namespace

void MainMenu::onFirstFrame() {
  PreferenceStore& p = prefs();
  // Arms the click in LevelSelected once for this visit to the menu; the first pick that sounds
  // sets it back to 0.
  p.setInt(keys::OnceOnly, 1);
  setUsable(Back1, true);
  setUsable(Back2, true);
  setUsable(Arrow12, true);
  // Both stay unusable until LevelSelected has a pick to confirm.
  setUsable(Select2, false);
  setUsable(Selectbutton, false);
  if (keys::isOn(p, keys::Sounds)) AudioListener::volume = 1;
  AudioListener::paused = false;
  // Goback is static and so survives the change from the garage. It is cleared here so that a
  // later start of the menu opens normally.
  if (VehicleSelection::Goback) {
    show(ButtonPanel);
    hide(Starting);
    VehicleSelection::Goback = false;
  }
  // The music has its own switch: SoundSet takes the listener volume to 0, and this keeps that
  // from silencing the music too.
  if (BGMSound) BGMSound->ignoreListenerVolume = true;
  platform().keepScreenAwake(true);
  // First launch only. The defaults must be in place before the three calls below, which read
  // these keys and write them back.
  if (p.getInt(keys::FirstTime) == 0) {
    p.setInt(keys::Sounds, 1);
    p.setInt(keys::Music, 1);
    p.setInt(keys::VibrateMode, 1);
    p.setInt(keys::FirstTime, 1);
  }
  SoundBehaviour();
  MusicBehaviour();
  VibrateBehaviour();
}

void MainMenu::onFrame() {
  auto* input = world().findService<Input>();
  if (!input || !input->backPressed() || IsMainMenu) return;
  int scene = world().sceneIndex();
  if (scene == kMenuScene || scene == kGarageScene) return;
  if (shown(ButtonPanel) || shown(NewButtonPanel) || shown(ButtonPanel3) || shown(PolicyPanel))
    return;
  QuitButton();
}

void MainMenu::StartButton() {
  click();
  if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
  show(ButtonPanel);
  hide(Starting);
}

// The else matters: two separate tests would find page 2 just shown and run on from page 1 to page
// 3 in one press. On page 3 the press only clicks.
void MainMenu::ArrowButton() {
  click();
  if (shown(ButtonPanel)) {
    hide(ButtonPanel);
    show(NewButtonPanel);
  } else if (shown(NewButtonPanel)) {
    hide(NewButtonPanel);
    show(ButtonPanel3);
  }
}

void MainMenu::BackLevels() {
  click();
  if (shown(NewButtonPanel)) {
    show(ButtonPanel);
    hide(NewButtonPanel);
  } else if (shown(ButtonPanel3)) {
    hide(ButtonPanel3);
    show(NewButtonPanel);
  }
}

// Serves both the settings screen and level page 1, so it hides both, whichever was open.
void MainMenu::BackButtons() {
  click();
  hide(Settings_Menu);
  show(Starting);
  hide(ButtonPanel);
  IsMainMenu = false;
}

void MainMenu::SettingsButton() {
  click();
  hide(Starting);
  show(Settings_Menu);
  IsMainMenu = true;
}

void MainMenu::PolicyMenu() {
  click();
  hide(MainMenuImage);
  show(PolicyPanel);
  IsMainMenu = true;
}

// Closes the notice and lets the back key work again. The acceptance itself is not saved.
void MainMenu::AcceptMenu() {
  click();
  show(MainMenuImage);
  hide(PolicyPanel);
  IsMainMenu = false;
}

void MainMenu::VisitWeb() {
  click();
  IsMainMenu = false;
  platform().openLink(settings().privacyPolicyURL);
  show(MainMenuImage);
}

void MainMenu::RateButton() {
  click();
  // The two settings are joined with nothing between them, so storeURL has to end where the
  // identifier can follow directly.
  platform().openLink(settings().storeURL + settings().packageIdentifier);
}

void MainMenu::QuitButton() {
  click();
  hide(ButtonPanel);
  hide(Starting);
  show(QuitOption);
}

void MainMenu::YesButton() {
  click();
  platform().quit();
}

void MainMenu::NoButton() {
  click();
  if (!QuitOption) return;
  hide(QuitOption);
  show(Starting);
}

void MainMenu::NoLevelPopup() {
  hide(NoLevelSelected);
}

void MainMenu::LevelSelected(int _selectedLevel) {
  PreferenceStore& p = prefs();
  if (keys::isOn(p, keys::Sounds) && keys::isOn(p, keys::OnceOnly)) {
    playClick();
    p.setInt(keys::OnceOnly, 0);
  }
  GameManager::currentLevel = _selectedLevel;
  // All highlights go off before one goes on, so at most one is lit. An index outside the list
  // still becomes currentLevel but lights nothing, and PlayKro then loads nothing.
  for (SceneObject* g : greenbuttons) hide(g);
  if (_selectedLevel >= 0 && static_cast<size_t>(_selectedLevel) < greenbuttons.size())
    show(greenbuttons[_selectedLevel]);
  setUsable(Selectbutton, true);
  setUsable(Select2, true);
  startSequence(PlayKro());
}

void MainMenu::PlayGame() {
  click();
  startSequence(PlayKro());
}

// The navigation buttons go off before the wait, so the page cannot be changed with them during
// the half second.
Sequence MainMenu::PlayKro() {
  setUsable(Back1, false);
  setUsable(Back2, false);
  setUsable(Arrow12, false);
  co_await waitGame(0.5);
  // Read after the wait, so a second pick made meanwhile is the one that counts. The range test
  // alone is not enough, because currentLevel is static and may hold a level from earlier; its
  // highlight must be shown as well.
  int level = GameManager::currentLevel;
  bool picked =
      level >= 0 && static_cast<size_t>(level) < greenbuttons.size() && shown(greenbuttons[level]);
  if (picked) world().loadScene(world().sceneIndex() + 1);
}

void MainMenu::SoundBehaviour() {
  bool on = keys::isOn(prefs(), keys::Sounds);
  setSoundMute(!on);
  showPair(SoundsOn, SoundsOff, on);
  // Writing the state back leaves exactly 0 or 1 in the key, the two values the garage tests for.
  prefs().setInt(keys::Sounds, on ? 1 : 0);
}

void MainMenu::MusicBehaviour() {
  setMusic(keys::isOn(prefs(), keys::Music));
}

void MainMenu::VibrateBehaviour() {
  bool on = keys::isOn(prefs(), keys::VibrateMode);
  showPair(VibrateOn, VibrateOff, on);
  prefs().setInt(keys::VibrateMode, on ? 1 : 0);
}

void MainMenu::SoundSet(bool activateSound) {
  setSoundMute(!activateSound);
  // The mute flag just set decides: switching on clicks, switching off is silent.
  playClick();
  showPair(SoundsOn, SoundsOff, activateSound);
  prefs().setInt(keys::Sounds, activateSound ? 1 : 0);
  AudioListener::volume = activateSound ? 1.0f : 0.0f;
}

void MainMenu::MusicSettings(bool musicActive) {
  playClick();
  setMusic(musicActive);
}

// Shared by the start and the player's switch. The preference is saved even without a BGMSound,
// since the garage reads it for its own music.
void MainMenu::setMusic(bool on) {
  showPair(MusicOn, MusicOff, on);
  if (BGMSound) {
    if (on)
      BGMSound->play();
    else
      BGMSound->stop();
  }
  prefs().setInt(keys::Music, on ? 1 : 0);
}

void MainMenu::Vibration(bool status) {
  click();
  bool canVibrate = status;
  if (AudioManager::instance) {
    AudioManager::instance->canVibrate = status;
    // The manager's flag decides the picture, the buzz and the saved value; without a manager the
    // requested status does.
    canVibrate = AudioManager::instance->canVibrate;
  }
  if (canVibrate) platform().vibrate();
  showPair(VibrateOn, VibrateOff, canVibrate);
  prefs().setInt(keys::VibrateMode, canVibrate ? 1 : 0);
}

void MainMenu::inspect(Inspector& in) {
  in.field("Starting", Starting);
  in.field("ButtonPanel", ButtonPanel);
  in.field("NewButtonPanel", NewButtonPanel);
  in.field("ButtonPanel3", ButtonPanel3);
  in.field("QuitOption", QuitOption);
  in.field("Settings_Menu", Settings_Menu);
  in.field("PolicyPanel", PolicyPanel);
  in.field("MainMenuImage", MainMenuImage);
  in.field("NoLevelSelected", NoLevelSelected);
  in.field("SoundsOn", SoundsOn);
  in.field("SoundsOff", SoundsOff);
  in.field("MusicOn", MusicOn);
  in.field("MusicOff", MusicOff);
  in.field("VibrateOn", VibrateOn);
  in.field("VibrateOff", VibrateOff);
  in.field("greenbuttons", greenbuttons);
  in.field("Selectbutton", Selectbutton);
  in.field("Select2", Select2);
  in.field("Back1", Back1);
  in.field("Back2", Back2);
  in.field("Arrow12", Arrow12);
  in.field("BGMSound", BGMSound);
  in.field("IsMainMenu", IsMainMenu);
}

}  // namespace dv::game
