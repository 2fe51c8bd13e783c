#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace dv {
class AudioSource;
class Text;
class Image;
class SceneObject;
}  // namespace dv

namespace dv::game {

// The gameplay scene's controller: intro, start popup, the set-up of the level that
// `currentLevel` names, the per-frame sound volumes, the time-out failure, and the handlers of
// the in-game panels.
class GameManager : public Behaviour {
 public:
  static inline int currentLevel = 0;
  static inline GameManager* instance = nullptr;

  SceneObject* ArrowPointer = nullptr;
  std::vector<SceneObject*> Vehicles;
  std::vector<SceneObject*> PlayerPositions;
  std::vector<SceneObject*> LevelNumber;
  SceneObject* PLAYNEXTLEVEL = nullptr;
  SceneObject* OptionsInGame = nullptr;
  SceneObject* QuitButtonPanel = nullptr;
  SceneObject* GameEndedPanel = nullptr;
  SceneObject* InGameQuitPanel = nullptr;
  SceneObject* OptionsButton = nullptr;
  SceneObject* TimerObject = nullptr;
  std::vector<std::string> Starttext;
  SceneObject* startPopup = nullptr;
  SceneObject* GameUI = nullptr;
  Text* StartText = nullptr;
  SceneObject* BGImage = nullptr;  // may be empty
  SceneObject* LoadingCanvas = nullptr;
  Text* CoinsCollected = nullptr;
  AudioSource* BGMSound = nullptr;
  AudioSource* LevelCom = nullptr;
  AudioSource* FailSound = nullptr;
  AudioSource* TimeOutttt = nullptr;
  AudioSource* Cowsound = nullptr;
  AudioSource* Clicksss = nullptr;
  bool TimeComplete = false;
  SceneObject* FailLevel = nullptr;
  SceneObject* vehicleCameraRig = nullptr;
  SceneObject* CarControls = nullptr;
  SceneObject* CUT = nullptr;
  SceneObject* ResetButton = nullptr;
  SceneObject* CoinsEffect = nullptr;
  SceneObject* minimapimage = nullptr;
  SceneObject* MiniMap = nullptr;
  SceneObject* TimeDisplay = nullptr;
  bool GameBool = false;
  bool MinimapCheck = false;
  SceneObject* Characterl = nullptr;
  SceneObject* CamCharacterl = nullptr;
  SceneObject* TPSContorls = nullptr;
  SceneObject* FillMilk = nullptr;
  SceneObject* CollImg = nullptr;
  SceneObject* Hotimg = nullptr;
  SceneObject* UnloadImg = nullptr;
  SceneObject* loadingAdPopUp = nullptr;
  SceneObject* loadingPanel = nullptr;
  SceneObject* loadingText = nullptr;
  SceneObject* loadingAdText = nullptr;
  Image* loadingBar = nullptr;
  bool pauseCheck = false;

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

  void PopUpOkBtn();
  void PlayAgain();
  void PointerDown();
  void PointerUp();
  void CharacterMovement();

  // The in-game panels' handlers.
  void GameOptions();
  // Play stops by itself while the player is away (the window lost the focus, the app went
  // to the background, the gamepad in use went away): the options panel opens as its button
  // opens it, but no ad is offered and no click plays. Only during play, with no panel up.
  void PauseWhileAway();
  void CloseButton();
  void InGameQuit();
  void InGameYesButton();
  void InGameNoButton();
  void QuitGameButton();
  void Yes_Button();
  void No_Button();
  void Restart();
  void RestartGame();
  void Play_Next_Level();
  void RestartLevel();
  void Menu();
  void ResetCarPosition();
  void RateButton();

  // The body the player controls in the current level: a vehicle or the farmer.
  SceneObject* controlledBody() const;
  static bool isVehicleLevel(int level);
  // The vehicle a driving level gives the player (nullptr on foot or when it is not set).
  SceneObject* vehicleOf(int level) const;

 private:
  Sequence intro();
  Sequence PlayAdsAfterFaill();
  Sequence loadingPanelRestart();
  void sourceClick();
  void setUpVehicle(SceneObject& vehicle, Vec3 arrowPosition, Vec3 arrowScale);
  void setUpWalking();
  void startTimeOutFailure();
  void setVehicleDrag(float drag);
  // The options panel's opening; from its button it offers an interstitial and clicks.
  void openOptions(bool fromButton);
  bool inPlay() const;
};

}  // namespace dv::game
