/*
 * Runs the gameplay scene from intro to reload. The intro ends on the start popup, whose OK
 * handler unmutes the game, starts the timer and calls PlayAgain to set up a vehicle or the
 * walking character for currentLevel. Each frame then adjusts sound volumes and watches TimeCount
 * for a time-out, which leads to the fail panel. The restart handlers reload the same scene;
 * currentLevel is static, so it survives the reload and decides which level comes next.
 */
#include "game/level/game_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/minimap/minimap_item.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/camera/vehicle_camera.h"
#include "game/core/audio_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/core/settings.h"
#include "game/level/level_five_script.h"
#include "game/level/time_count.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {

// currentLevel is static, so it is registered here apart from the per-object fields that inspect()
// lists.
const bool registered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<GameManager>("GameManager", &GameManager::instance);
  r.registerStatic("GameManager", "currentLevel", GameManager::currentLevel);
  return true;
}();

bool musicOn() {
  return keys::isOn(prefs(), keys::Music);
}

// Also stops music that is already playing when the preference is off, so callers can use it to
// apply the current setting.
void playMusicIfOn(AudioSource* music) {
  if (!music) return;
  if (musicOn())
    music->play();
  else
    music->stop();
}

struct ArrowPose {
  Vec3 position;
  Vec3 scale;
};

// The arrow's pose on the body of each vehicle level.
ArrowPose vehicleArrow(int level) {
  // Levels 0 and 1 take the default pose, as they share the first vehicle.
  switch (level) {
    case 7:
      return {{0, 2.17f, 0}, {0.5f, 0.99f, 0.81f}};
    case 8:
      return {{0, 1.89f, 0}, {1, 1.36f, 1.12f}};
    case 9:
      return {{0, 1.45f, 0}, {1, 0.9f, 0.7f}};
    default:
      return {{0, 3.4f, 0}, {1, 2.07f, 2.07f}};
  }
}

// Index into Vehicles. Levels 0 and 1 map to 0, but so does any walking level, so callers test
// isVehicleLevel first.
int vehicleIndexOf(int level) {
  switch (level) {
    case 7:
      return 1;
    case 8:
      return 2;
    case 9:
      return 3;
    default:
      return 0;
  }
}

// Entry 0 is the live goal that the minimap marks. A missing root, a root without the script or an
// empty list gives null, which clears the mark.
SceneObject* firstPickup(SceneObject* levelRoot) {
  if (!levelRoot) return nullptr;
  auto* script = levelRoot->get<LevelFiveScript>();
  if (!script || script->Pickuppoints.empty()) return nullptr;
  return script->Pickuppoints[0];
}

}  // namespace

// Levels count from 0. Of the ten that LevelTrigger accepts, 2 to 6 are played on foot.
bool GameManager::isVehicleLevel(int level) {
  return level == 0 || level == 1 || level == 7 || level == 8 || level == 9;
}

SceneObject* GameManager::controlledBody() const {
  return isVehicleLevel(currentLevel) ? vehicleOf(currentLevel) : Characterl;
}

SceneObject* GameManager::vehicleOf(int level) const {
  if (!isVehicleLevel(level)) return nullptr;
  // Vehicles is filled from the scene and may be shorter than the level table expects, hence the
  // bounds check.
  size_t v = static_cast<size_t>(vehicleIndexOf(level));
  return v < Vehicles.size() ? Vehicles[v] : nullptr;
}

void GameManager::onCreate() {
  startSequence(intro());
  instance = this;
}

void GameManager::onFirstFrame() {
  hide(FillMilk);
  hide(Hotimg);
  hide(CollImg);
  hide(UnloadImg);
  GameBool = true;
  MinimapCheck = true;
  // The game stays muted until PopUpOkBtn restores the volume. The music and the cow sound ignore
  // the listener volume below, so they can still be heard over the popup.
  AudioListener::volume = 0;
  hide(GameUI);
  hide(CarControls);
  hide(minimapimage);
  if (CoinsCollected) CoinsCollected->text = std::to_string(prefs().getInt(keys::Cash));
  Time::scale = 1;
  if (BGMSound) BGMSound->ignoreListenerVolume = true;
  if (Cowsound) Cowsound->ignoreListenerVolume = true;
  playMusicIfOn(BGMSound);
}

Sequence GameManager::intro() {
  if (Cowsound) {
    Cowsound->ignoreListenerVolume = true;
    Cowsound->ignoreListenerPause = true;
  }
  hide(PLAYNEXTLEVEL);
  if (BGMSound) BGMSound->stop();
  hide(CarControls);
  co_await nextFrame();
  // The opening cut plays while PehliBaar is still 0, and on level 0 every time. The flag is then
  // stored, so later levels go straight to the start popup.
  if (prefs().getInt(keys::PehliBaar) == 0 || currentLevel == 0) {
    show(CUT);
    if (soundsOn() && Cowsound) Cowsound->play();
    prefs().setInt(keys::PehliBaar, 1);
    co_await waitGame(5);
    hide(CUT);
  }
  show(startPopup);
  // A level without its own text keeps whatever the label already shows.
  if (StartText && currentLevel >= 0 && currentLevel < static_cast<int>(Starttext.size()))
    StartText->text = Starttext[currentLevel];
  AudioListener::volume = 0;
}

// Turns the popup into play. The camera is chosen before PlayAgain places the player, and
// PlayAgain comes last because it resets the timer value and shows the level that the UI above
// belongs to.
void GameManager::PopUpOkBtn() {
  if (auto* ads = AdsManager::Instance()) ads->ShowBanner();
  if (isVehicleLevel(currentLevel)) {
    hide(CamCharacterl);
    show(vehicleCameraRig);
  } else {
    show(CamCharacterl);
    hide(vehicleCameraRig);
  }
  if (Clicksss) {
    Clicksss->ignoreListenerVolume = true;
    Clicksss->ignoreListenerPause = true;
  }
  MinimapCheck = true;
  playMusicIfOn(BGMSound);
  if (soundsOn() && Clicksss) Clicksss->play();
  hide(startPopup);
  hide(BGImage);
  show(GameUI);
  show(minimapimage);
  show(TimeDisplay);
  show(TimerObject);
  show(OptionsButton);
  show(ResetButton);
  setVehicleDrag(0.01f);
  // Only 0 and 1 are acted on; any other stored value leaves the volume as it was, which after the
  // intro is 0.
  int sounds = prefs().getInt(keys::Sounds);
  if (sounds == 1)
    AudioListener::volume = 1;
  else if (sounds == 0)
    AudioListener::volume = 0;
  AudioListener::paused = false;
  if (TimeCount::instance) TimeCount::instance->timerIsRunning = true;
  PlayAgain();
  show(GameUI);
}

// Clears the end panels, resets the timer and sets up the level that currentLevel names. It does
// not reload the scene, so it relies on the set-up functions to put the player back at the start
// position.
void GameManager::PlayAgain() {
  show(minimapimage);
  hide(GameEndedPanel);
  hide(FailLevel);
  hide(PLAYNEXTLEVEL);
  AudioListener::paused = false;
  Time::scale = 1;
  click();
  if (TimeCount::instance) TimeCount::instance->timeRemaining = 300;
  show(TimerObject);
  show(OptionsButton);
  hide(OptionsInGame);
  int level = currentLevel;
  // Everything below indexes LevelNumber with this level, including the set-up functions, which do
  // not check it again.
  if (level < 0 || level >= static_cast<int>(LevelNumber.size())) {
    logError("GameManager: no level root for level index " + std::to_string(level));
    return;
  }
  show(LevelNumber[level]);
  if (isVehicleLevel(level)) {
    size_t v = static_cast<size_t>(vehicleIndexOf(level));
    if (v < Vehicles.size() && Vehicles[v]) {
      ArrowPose pose = vehicleArrow(level);
      setUpVehicle(*Vehicles[v], pose.position, pose.scale);
    }
  } else {
    setUpWalking();
  }
  keys::raiseLevelAt(prefs(), level);
  // The script registers itself on its own first frame, so until then, or while its object is
  // inactive, the pickup points keep the state the scene gave them.
  if (LevelFiveScript::instance && LevelFiveScript::instance->object().activeInScene())
    LevelFiveScript::instance->ReplaySetting();
}

// Call only with currentLevel inside LevelNumber, as PlayAgain ensures. Arrow, chase camera and
// minimap are all pointed at the same vehicle, so a new follower of the player has to be added
// here and in setUpWalking.
void GameManager::setUpVehicle(SceneObject& v, Vec3 arrowPosition, Vec3 arrowScale) {
  SceneObject* pickup = firstPickup(LevelNumber[currentLevel]);
  if (ArrowPointer) ArrowPointer->setParent(&v, true);
  if (vehicleCameraRig)
    if (auto* camera = vehicleCameraRig->get<VehicleCamera>())
      camera->playerCar = v.get<VehicleController>();
  if (auto* item = v.get<MinimapItem>()) item->marked = pickup;
  if (MiniMap)
    if (auto* map = MiniMap->get<MinimapMap>()) map->followed = &v;
  v.setActive(true);
  // A level without a start position leaves the vehicle where it stands.
  if (PlayerPositions.size() > static_cast<size_t>(currentLevel) && PlayerPositions[currentLevel]) {
    v.transform().setPosition(PlayerPositions[currentLevel]->transform().position());
    v.transform().setRotation(PlayerPositions[currentLevel]->transform().rotation());
  }
  show(vehicleCameraRig);
  if (ArrowPointer) {
    // Set after the reparenting, because these are local values measured from the vehicle.
    ArrowPointer->transform().setLocalPosition(arrowPosition);
    ArrowPointer->transform().setLocalScale(arrowScale);
  }
  show(CarControls);
}

// The on-foot counterpart of setUpVehicle, with the same precondition on currentLevel. It hides
// the vehicle camera and car controls, which a driving level shows.
void GameManager::setUpWalking() {
  show(TPSContorls);
  show(Characterl);
  show(CamCharacterl);
  if (!Characterl) return;
  if (PlayerPositions.size() > static_cast<size_t>(currentLevel) && PlayerPositions[currentLevel]) {
    Characterl->transform().setPosition(PlayerPositions[currentLevel]->transform().position());
    Characterl->transform().setRotation(PlayerPositions[currentLevel]->transform().rotation());
  }
  if (auto* item = Characterl->get<MinimapItem>())
    item->marked = firstPickup(LevelNumber[currentLevel]);
  if (MiniMap)
    if (auto* map = MiniMap->get<MinimapMap>()) map->followed = Characterl;
  hide(vehicleCameraRig);
  if (ArrowPointer) {
    ArrowPointer->setParent(Characterl, true);
    ArrowPointer->transform().setLocalPosition({0, 2.39f, 0});
    ArrowPointer->transform().setLocalScale({0.5f, 0.86f, 0.66f});
  }
  hide(CarControls);
}

// Applies to all vehicles, not just the one being driven. Play uses 0.01 and PointerDown raises it
// to 0.4 as a brake; the options panel uses 10 and the goal 7 to hold the vehicle.
void GameManager::setVehicleDrag(float drag) {
  for (auto* v : Vehicles)
    if (v)
      if (auto* body = v->get<RigidBody>()) body->setDrag(drag);
}

void GameManager::PointerDown() {
  setVehicleDrag(0.4f);
  if (OptionsButton)
    if (auto* b = OptionsButton->get<Button>()) b->setInteractable(true);
}

void GameManager::PointerUp() {
  setVehicleDrag(0.01f);
  if (OptionsButton)
    if (auto* b = OptionsButton->get<Button>()) b->setInteractable(false);
}

void GameManager::CharacterMovement() {
  if (OptionsButton)
    if (auto* b = OptionsButton->get<Button>()) b->setInteractable(false);
}

void GameManager::onFrame() {
  if (Characterl && Characterl->activeSelf()) hide(ResetButton);
  bool panelShown =
      shown(PLAYNEXTLEVEL) || shown(GameEndedPanel) || shown(OptionsInGame) || shown(LoadingCanvas);
  // Written every frame, so a volume set elsewhere on these two sources does not last. The ticking
  // sound is also silenced when the timer is hidden or the fail panel is up.
  if (LevelCom) LevelCom->volume = panelShown ? 0.0f : 0.8f;
  bool silentTick = panelShown || !shown(TimerObject) || shown(FailLevel);
  if (TimeOutttt) TimeOutttt->volume = silentTick ? 0.0f : 0.8f;

  TimeCount* timer = TimeCount::instance;
  // TimeComplete makes this fire once, although TimeOver may stay true for many frames. An active
  // completion panel also blocks it, so a finished level cannot turn into a failure.
  if (timer && timer->TimeOver && !TimeComplete &&
      !(GameEndedPanel && GameEndedPanel->activeInScene()) &&
      !(PLAYNEXTLEVEL && PLAYNEXTLEVEL->activeInScene()))
    startTimeOutFailure();
}

void GameManager::startTimeOutFailure() {
  // Ends play for the rest of the scene: inPlay() turns false, and LevelTrigger no longer starts
  // its completion sequence.
  GameBool = false;
  hide(CarControls);
  hide(TPSContorls);
  if (TimeOutttt) TimeOutttt->stop();
  if (LevelCom) LevelCom->stop();
  hide(minimapimage);
  if (soundsOn() && FailSound) FailSound->play();
  // The index comes from the saved preference, not from currentLevel, so it may not fit this
  // scene's list and is checked before use.
  int equipped = prefs().getInt(keys::EquipedItem);
  if (equipped >= 0 && equipped < static_cast<int>(Vehicles.size()) && Vehicles[equipped]) {
    if (auto* body = Vehicles[equipped]->get<RigidBody>()) body->setKinematic(false);
  } else {
    logWarning("GameManager: saved EquipedItem " + std::to_string(equipped) +
               " is not a vehicle of this scene; no body released");
  }
  if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelNumber.size()))
    hide(LevelNumber[currentLevel]);
  startSequence(PlayAdsAfterFaill());
  // Latches the failure so that onFrame does not start it again.
  TimeComplete = true;
}

// The fail panel appears after 2 seconds. The listener is paused only then, which leaves the fail
// sound started by startTimeOutFailure time to be heard.
Sequence GameManager::PlayAdsAfterFaill() {
  if (LevelCom) LevelCom->stop();
  if (BGMSound) BGMSound->stop();
  if (TimeOutttt) TimeOutttt->stop();
  hide(minimapimage);
  hide(GameUI);
  hide(CarControls);
  if (auto* ads = AdsManager::Instance()) ads->HideBanner();
  co_await waitGame(2);
  if (auto* ads = AdsManager::Instance()) ads->ShowRectBanner();
  show(FailLevel);
  AudioListener::paused = true;
  if (keys::isOn(prefs(), keys::VibrateMode)) platform().vibrate();
  co_await waitGame(1);
  hide(minimapimage);
}

// The static outlives the scene; a component that is gone must not be reached through it.
// The banners the level's panels showed go with the level, whichever way the player leaves it
// (replay, the menu, the back key): the ads manager outlives the scene, its banners too.
void GameManager::onDestroyed() {
  // Cleared only when it still points here, so a manager created later is not unregistered by the
  // old one's end.
  if (instance == this) instance = nullptr;
  if (auto* ads = AdsManager::Instance()) {
    ads->HideBanner();
    ads->HideRectBanner();
  }
}

// The click ignores listener volume and pause because several callers mute or pause the listener
// right after it.
void GameManager::sourceClick() {
  if (!Clicksss) return;
  Clicksss->ignoreListenerVolume = true;
  Clicksss->ignoreListenerPause = true;
  if (soundsOn()) Clicksss->play();
}

void GameManager::GameOptions() {
  openOptions(true);
}

// A missing panel counts as closed, but a missing OptionsButton means not in play. GameBool is set
// on the first frame and cleared by a time-out.
bool GameManager::inPlay() const {
  auto up = [](const SceneObject* o) { return o && o->activeInScene(); };
  return GameBool && up(OptionsButton) && !up(OptionsInGame) && !up(InGameQuitPanel) &&
         !up(PLAYNEXTLEVEL) && !up(FailLevel) && !up(GameEndedPanel) && !up(startPopup) &&
         !up(loadingPanel) && !(TimeCount::instance && TimeCount::instance->TimeOver);
}

void GameManager::PauseWhileAway() {
  // A second call while the options panel is open does nothing, since inPlay() is then false.
  if (inPlay()) openOptions(false);
}

// Holds the game without touching Time::scale: the level root is hidden, vehicles get a drag of 10
// and the character's body becomes kinematic. CloseButton reverses these steps, so a change here
// needs its match there.
void GameManager::openOptions(bool fromButton) {
  if (auto* ads = AdsManager::Instance()) {
    ads->HideBanner();
    if (fromButton) ads->ShowInterstitial();
    ads->ShowRectBanner();
  }
  // Stays set until CloseButton, so a restart chosen from this panel skips the interstitial in
  // loadingPanelRestart.
  pauseCheck = true;
  if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelNumber.size()))
    hide(LevelNumber[currentLevel]);
  for (auto* v : Vehicles) {
    if (!v) continue;
    if (auto* body = v->get<RigidBody>()) body->setDrag(10);
    if (v->activeSelf()) hide(CarControls);
  }
  if (Characterl)
    if (auto* body = Characterl->get<RigidBody>()) body->setKinematic(true);
  // Must be set before the listener is paused below, or the click would be cut off.
  if (Clicksss) Clicksss->ignoreListenerPause = true;
  if (fromButton && soundsOn() && Clicksss) Clicksss->play();
  show(OptionsInGame);
  hide(minimapimage);
  AudioListener::paused = true;
  show(BGImage);
  hide(GameUI);
}

void GameManager::CloseButton() {
  if (auto* ads = AdsManager::Instance()) {
    ads->ShowBanner();
    ads->HideRectBanner();
  }
  pauseCheck = false;
  if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelNumber.size()))
    show(LevelNumber[currentLevel]);
  for (auto* v : Vehicles) {
    if (!v) continue;
    if (auto* body = v->get<RigidBody>()) body->setDrag(0.01f);
    // Car controls return only when a vehicle is active, so a walking level does not gain them.
    if (v->activeSelf()) show(CarControls);
  }
  if (Characterl)
    if (auto* body = Characterl->get<RigidBody>()) body->setKinematic(false);
  click();
  Time::scale = 1;
  hide(OptionsInGame);
  // LevelTrigger clears MinimapCheck on completion, which keeps the minimap hidden if the options
  // are closed after that.
  if (MinimapCheck) show(minimapimage);
  hide(BGImage);
  AudioListener::paused = false;
  show(GameUI);
}

// Swaps the options panel for the quit question; InGameNoButton swaps them back, so the game stays
// held meanwhile.
void GameManager::InGameQuit() {
  click();
  show(InGameQuitPanel);
  hide(OptionsInGame);
}

void GameManager::InGameYesButton() {
  click();
  platform().quit();
}

void GameManager::InGameNoButton() {
  click();
  show(OptionsInGame);
  hide(InGameQuitPanel);
}

// The same question asked from the game-ended panel, which No_Button brings back.
void GameManager::QuitGameButton() {
  click();
  show(QuitButtonPanel);
  hide(GameEndedPanel);
}

void GameManager::Yes_Button() {
  click();
  platform().quit();
}

void GameManager::No_Button() {
  click();
  hide(QuitButtonPanel);
  show(GameEndedPanel);
}

void GameManager::Restart() {
  show(loadingPanel);
  startSequence(loadingPanelRestart());
}

// Unlike Restart, this clicks, mutes the game and shows the banner that loadingPanelRestart takes
// down before the reload.
void GameManager::RestartGame() {
  sourceClick();
  if (LevelCom) LevelCom->stop();
  Time::scale = 1;
  AudioListener::volume = 0;
  show(loadingPanel);
  if (auto* ads = AdsManager::Instance()) ads->ShowRectBanner();
  startSequence(loadingPanelRestart());
}

// Does not advance currentLevel, because LevelTrigger did so on completion: after level 3 it is
// already 4, and the reload sets up 4. The volume raised here is muted again by RestartGame.
void GameManager::Play_Next_Level() {
  if (auto* ads = AdsManager::Instance()) ads->HideRectBanner();
  sourceClick();
  AudioListener::volume = 1;
  AudioListener::paused = false;
  if (TimeCount::instance) TimeCount::instance->timeRemaining = 300;
  if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelNumber.size()))
    hide(LevelNumber[currentLevel]);
  RestartGame();
}

Sequence GameManager::loadingPanelRestart() {
  if (platform().reachable())
    show(loadingAdText);
  else
    show(loadingText);
  // The bar fills in 3 seconds, the same as the wait below, so change both together.
  if (loadingBar) {
    Image* bar = loadingBar;
    tweenFloat(
        bar->object(), [bar] { return bar->fill(); }, [bar](float f) { bar->setFill(f); }, 1, 3);
  }
  co_await waitGame(3);
  if (!pauseCheck)
    if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
  if (auto* ads = AdsManager::Instance()) ads->HideRectBanner();
  world().loadScene(world().sceneIndex());
}

// Replays the level just completed. Completion has already moved currentLevel on, so finishing 4
// leaves 5 and this steps back to 4. Restart and RestartGame reload without that step.
void GameManager::RestartLevel() {
  sourceClick();
  AudioListener::volume = 0;
  if (LevelCom) LevelCom->stop();
  // After the last level the completion keeps currentLevel on it (and shows the game-ended
  // panel): that level is the one to replay, not the one before it.
  bool lastLevelCompleted = GameEndedPanel && GameEndedPanel->activeSelf();
  if (!lastLevelCompleted && currentLevel > 0) currentLevel -= 1;
  world().loadScene(world().sceneIndex());
}

// Loads no scene itself; it quiets the level and shows LoadingCanvas, which onFrame counts as a
// panel, so the two managed sources drop to zero volume.
void GameManager::Menu() {
  sourceClick();
  if (LevelCom) LevelCom->stop();
  AudioListener::volume = 0;
  AudioListener::paused = true;
  hide(GameUI);
  hide(CarControls);
  hide(TPSContorls);
  hide(minimapimage);
  Time::scale = 1;
  hide(BGImage);
  hide(GameEndedPanel);
  show(LoadingCanvas);
}

void GameManager::ResetCarPosition() {
  sourceClick();
  // A nudge relative to the present position, so repeated presses add up: two presses lift each
  // vehicle by 1.
  for (auto* v : Vehicles)
    if (v) v->transform().setLocalPosition(v->transform().localPosition() + Vec3{0.1f, 0.5f, 0.1f});
}

void GameManager::RateButton() {
  if (soundsOn() && Clicksss) Clicksss->play();
  // The two settings are joined as they are, so storeURL must end where the identifier is to
  // follow.
  platform().openLink(settings().storeURL + settings().packageIdentifier);
}

void GameManager::inspect(Inspector& in) {
  in.field("ArrowPointer", ArrowPointer);
  in.field("Vehicles", Vehicles);
  in.field("PlayerPositions", PlayerPositions);
  in.field("LevelNumber", LevelNumber);
  in.field("PLAYNEXTLEVEL", PLAYNEXTLEVEL);
  in.field("OptionsInGame", OptionsInGame);
  in.field("QuitButtonPanel", QuitButtonPanel);
  in.field("GameEndedPanel", GameEndedPanel);
  in.field("InGameQuitPanel", InGameQuitPanel);
  in.field("OptionsButton", OptionsButton);
  in.field("TimerObject", TimerObject);
  in.field("Starttext", Starttext);
  in.field("startPopup", startPopup);
  in.field("GameUI", GameUI);
  in.field("StartText", StartText);
  in.field("BGImage", BGImage);
  in.field("LoadingCanvas", LoadingCanvas);
  in.field("CoinsCollected", CoinsCollected);
  in.field("BGMSound", BGMSound);
  in.field("LevelCom", LevelCom);
  in.field("FailSound", FailSound);
  in.field("TimeOutttt", TimeOutttt);
  in.field("Cowsound", Cowsound);
  in.field("Clicksss", Clicksss);
  in.field("TimeComplete", TimeComplete);
  in.field("FailLevel", FailLevel);
  in.field("vehicleCameraRig", vehicleCameraRig);
  in.field("CarControls", CarControls);
  in.field("CUT", CUT);
  in.field("ResetButton", ResetButton);
  in.field("CoinsEffect", CoinsEffect);
  in.field("minimapimage", minimapimage);
  in.field("MiniMap", MiniMap);
  in.field("TimeDisplay", TimeDisplay);
  in.field("GameBool", GameBool);
  in.field("MinimapCheck", MinimapCheck);
  in.field("Characterl", Characterl);
  in.field("CamCharacterl", CamCharacterl);
  in.field("TPSContorls", TPSContorls);
  in.field("FillMilk", FillMilk);
  in.field("CollImg", CollImg);
  in.field("Hotimg", Hotimg);
  in.field("UnloadImg", UnloadImg);
  in.field("loadingAdPopUp", loadingAdPopUp);
  in.field("loadingPanel", loadingPanel);
  in.field("loadingText", loadingText);
  in.field("loadingAdText", loadingAdText);
  in.field("loadingBar", loadingBar);
  in.field("pauseCheck", pauseCheck);
}

}  // namespace dv::game
