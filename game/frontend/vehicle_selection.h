#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "game/frontend/selected_model_characteristics.h"

namespace dv {
class AudioSource;
class Button;
class Camera;
class Image;
class Text;
}  // namespace dv

namespace dv::game {

// The garage: browse the vehicles with next and previous, buy one with coins, earn coins with
// a rewarded video, and select an owned one for the level.
class VehicleSelection : public Behaviour {
 public:
  // Set by the back button; the menu reads and clears it and opens on level page 1.
  static inline bool Goback = false;

  Text* totalCashText = nullptr;
  Text* PriceText = nullptr;
  SceneObject* buyButton = nullptr;
  SceneObject* selectButton = nullptr;
  SceneObject* NECMessage = nullptr;
  SceneObject* ConfirmBuy = nullptr;
  SceneObject* PermissionForAd = nullptr;
  SceneObject* CheckInternet = nullptr;
  SceneObject* youAreRewarded = nullptr;
  SceneObject* nextButton = nullptr;
  SceneObject* previousButton = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* WatchAdd = nullptr;
  SceneObject* SelectionPanel = nullptr;
  Camera* StoreCamera = nullptr;
  Vec3 cameraOffset{0, 1, 0};
  int arrayIndex = 0;
  int Items = 0;  // the length of ModelSpecs
  // Bars for speed, brakes and road grip.
  std::vector<Image*> specsSlider;
  Button* Play = nullptr;
  AudioSource* BGMSound = nullptr;
  SceneObject* PriceTag = nullptr;
  std::vector<SelectedModelCharacteristics> ModelSpecs;

  void onEnabled() override;
  void onDisabled() override;
  void onFirstFrame() override;
  void onFrame() override;
  void inspect(Inspector& in) override;

  void Next();
  void Previous();
  void Buy();
  void Yes();
  void No();
  void OKButton();
  void WatchVideo();
  void WatchVideo_yes();
  void WatchVideo_No();
  void Ok_CheckInternet();
  void RewardSuccessfull();
  void AdReward();
  void RewardFailed();
  void DummyFuncRewarded() {}
  void Select();
  void Back_Scene();
  void Next_Scene();
  void NextPreviousBtns();

 private:
  Sequence NextDelay();
  Sequence PreviousDelay();
  // The vehicle on display, or nullptr when arrayIndex is outside ModelSpecs.
  const SelectedModelCharacteristics* shownModel() const;
  bool owned(int index) const;
  void showBrowsedVehicle();
  void showCash();
};

}  // namespace dv::game
