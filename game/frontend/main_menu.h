#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv {
class AudioSource;
}

namespace dv::game {

// The menu scene's screens: the start screen, the three level pages, the settings switches,
// the privacy notice and the quit dialog. A level pick stores the level and, half a second
// later, loads the garage.
class MainMenu : public Behaviour {
 public:
  SceneObject* Starting = nullptr;
  SceneObject* ButtonPanel = nullptr;     // level page 1
  SceneObject* NewButtonPanel = nullptr;  // level page 2
  SceneObject* ButtonPanel3 = nullptr;    // level page 3
  SceneObject* QuitOption = nullptr;      // may be empty
  SceneObject* Settings_Menu = nullptr;
  SceneObject* PolicyPanel = nullptr;
  SceneObject* MainMenuImage = nullptr;
  SceneObject* NoLevelSelected = nullptr;
  SceneObject* SoundsOn = nullptr;
  SceneObject* SoundsOff = nullptr;
  SceneObject* MusicOn = nullptr;
  SceneObject* MusicOff = nullptr;
  SceneObject* VibrateOn = nullptr;
  SceneObject* VibrateOff = nullptr;
  // One highlight per level, by 0-based level index.
  std::vector<SceneObject*> greenbuttons;
  SceneObject* Selectbutton = nullptr;
  SceneObject* Select2 = nullptr;
  SceneObject* Back1 = nullptr;
  SceneObject* Back2 = nullptr;
  SceneObject* Arrow12 = nullptr;
  AudioSource* BGMSound = nullptr;
  // The settings screen or the privacy notice is open: the back key does nothing.
  bool IsMainMenu = false;

  void onFirstFrame() override;
  void onFrame() override;
  void inspect(Inspector& in) override;

  void StartButton();
  void ArrowButton();
  void BackLevels();
  void BackButtons();
  void SettingsButton();
  void PolicyMenu();
  void AcceptMenu();
  void VisitWeb();
  void RateButton();
  void QuitButton();
  void YesButton();
  void NoButton();
  void NoLevelPopup();
  void LevelSelected(int _selectedLevel);
  void PlayGame();
  void SoundSet(bool activateSound);
  void MusicSettings(bool musicActive);
  void Vibration(bool status);
  void SoundBehaviour();
  void MusicBehaviour();
  void VibrateBehaviour();
  void CustomDisplayBanners() {}
  void SoundsOffSetting(bool offsound) {}

 private:
  Sequence PlayKro();
  void setMusic(bool on);
};

}  // namespace dv::game
