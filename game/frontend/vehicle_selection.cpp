/*
 * Runs the garage around arrayIndex, the vehicle on display: browsing changes it, onFrame eases
 * the rating bars and the camera toward it, and buying and selecting act on it. Balance, ownership
 * and the chosen vehicle live in the preferences, which is how they outlast the scene. A purchase
 * goes from Buy to Yes or No, and only Yes takes coins. A rewarded video goes from WatchVideo to
 * WatchVideo_yes, and its coins come later through the event subscribed in onEnabled.
 */
#include "game/frontend/vehicle_selection.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {

const bool registered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<VehicleSelection>("VehicleSelection");
  r.registerStatic("VehicleSelection", "Goback", VehicleSelection::Goback);
  return true;
}();

constexpr int kRewardCoins = 100;
constexpr double kBrowseDelay = 0.7;  // seconds a browse button stays unusable after a press
constexpr float kCameraDistance = 15;
constexpr float kCameraGlideRate = 5;  // fraction of the way per second

void setText(Text* t, int value) {
  if (t) t->text = std::to_string(value);
}

}  // namespace

// The pointer leads into ModelSpecs, so it must not be kept across a change to that vector.
const SelectedModelCharacteristics* VehicleSelection::shownModel() const {
  if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) >= ModelSpecs.size()) return nullptr;
  return &ModelSpecs[arrayIndex];
}

// Ownership is saved by index, so reordering ModelSpecs would hand a bought vehicle's ownership to
// another one.
bool VehicleSelection::owned(int index) const {
  return keys::isOn(prefs(), keys::buyItemKey(index).c_str());
}

void VehicleSelection::showCash() {
  setText(totalCashText, prefs().getInt(keys::Cash));
}

void VehicleSelection::onEnabled() {
  // The callback captures this; onDisabled removes it by the same key, so that it is not called on
  // a disabled garage.
  AdsManager::OnRewardedVideoCompleted.add(this, [this] { RewardSuccessfull(); });
}

void VehicleSelection::onDisabled() {
  AdsManager::OnRewardedVideoCompleted.remove(this);
}

void VehicleSelection::onFirstFrame() {
  PreferenceStore& p = prefs();
  if (!p.hasKey(keys::Cash)) p.setInt(keys::Cash, 0);
  // Only 1 and 0 are acted on; another value leaves the listener volume as it was.
  int sounds = p.getInt(keys::Sounds);
  if (sounds == 1)
    AudioListener::volume = 1;
  else if (sounds == 0)
    AudioListener::volume = 0;
  if (BGMSound) {
    BGMSound->ignoreListenerVolume = true;
    if (keys::isOn(p, keys::Music))
      BGMSound->play();
    else
      BGMSound->stop();
  }
  showCash();
  // The time scale is global, so a pause left by another scene would otherwise carry on here.
  Time::scale = 1;
  // Vehicle 0 is free. It must be marked before the owned() test below, so that the garage can
  // open on it with the select button.
  p.setInt(keys::buyItemKey(0), 1);
  if (Play) Play->object().setActive(false);
  if (owned(arrayIndex)) {
    hide(buyButton);
    show(selectButton);
  }
  NextPreviousBtns();
}

void VehicleSelection::onFrame() {
  setShown(PriceTag, arrayIndex != 0);
  const SelectedModelCharacteristics* model = shownModel();
  if (!model) return;
  // Each bar covers the fraction t of its remaining distance. From 0.2 toward a rating of 80, a
  // 0.02 s frame gives 0.2 + 0.6 * 0.02 = 0.212. The upper clamp keeps a long frame from
  // overshooting.
  float t = std::clamp(Time::frame, 0.0f, 1.0f);
  const float ratings[3] = {model->Speed, model->Brakes, model->RoadGrip};
  for (size_t k = 0; k < 3 && k < specsSlider.size(); ++k) {
    Image* bar = specsSlider[k];
    if (!bar) continue;
    float fill = bar->fill();
    bar->setFill(fill + (ratings[k] / 100 - fill) * t);
  }
  if (StoreCamera) {
    Transform& cam = StoreCamera->transform();
    // The camera keeps its direction and moves to a point 15 units back from the vehicle along its
    // view, shifted by cameraOffset.
    Vec3 target = model->itemPos - cam.forward() * kCameraDistance + cameraOffset;
    Vec3 from = cam.position();
    // A 0.02 s frame covers 5 * 0.02 = 0.1 of the remaining way; from 0.2 s up the camera lands on
    // the target instead of passing it.
    cam.setPosition(from + (target - from) * std::min(1.0f, kCameraGlideRate * Time::frame));
  }
}

void VehicleSelection::showBrowsedVehicle() {
  if (const auto* model = shownModel()) setText(PriceText, model->Price);
  if (owned(arrayIndex)) {
    hide(buyButton);
    show(selectButton);
  } else {
    show(buyButton);
    hide(selectButton);
  }
}

void VehicleSelection::Next() {
  click();
  // At the last vehicle the index stays put, but the delay still runs and sets the buttons again.
  if (arrayIndex < Items - 1) {
    ++arrayIndex;
    showBrowsedVehicle();
  }
  startSequence(NextDelay());
}

void VehicleSelection::Previous() {
  click();
  if (arrayIndex > 0) {
    --arrayIndex;
    showBrowsedVehicle();
  }
  startSequence(PreviousDelay());
}

Sequence VehicleSelection::NextDelay() {
  setUsable(nextButton, false);
  co_await waitGame(kBrowseDelay);
  // Worked out from the index as it is after the wait; simply switching the button back on would
  // make it usable at the end of the list.
  NextPreviousBtns();
}

Sequence VehicleSelection::PreviousDelay() {
  setUsable(previousButton, false);
  co_await waitGame(kBrowseDelay);
  NextPreviousBtns();
}

void VehicleSelection::NextPreviousBtns() {
  // With 5 items, next is off at index 4 and previous is off at index 0.
  setUsable(nextButton, arrayIndex + 1 != Items);
  setUsable(previousButton, arrayIndex != 0);
}

void VehicleSelection::Buy() {
  hide(WatchAdd);
  const auto* model = shownModel();
  // A balance equal to the price is enough. Without a model the not-enough message opens. Nothing
  // is charged yet.
  if (model && prefs().getInt(keys::Cash) >= model->Price)
    show(ConfirmBuy);
  else
    show(NECMessage);
  hide(hud);
  click();
}

void VehicleSelection::Yes() {
  const auto* model = shownModel();
  show(WatchAdd);
  if (model) {
    setText(PriceText, model->Price);
    // Buy() offers this dialog only when the balance covers the price.
    PreferenceStore& p = prefs();
    // The price is widened before it is negated, so the minus cannot overflow an int.
    keys::addCoins(p, keys::Cash, -static_cast<long long>(model->Price));
    showCash();
    // This is the key owned() reads, so the vehicle counts as bought from here on.
    p.setInt(keys::buyItemKey(arrayIndex), 1);
    p.setInt(keys::ownedIndexKey(arrayIndex), 1);
    hide(buyButton);
    show(selectButton);
  }
  hide(ConfirmBuy);
  show(hud);
  click();
}

void VehicleSelection::No() {
  show(WatchAdd);
  show(hud);
  hide(ConfirmBuy);
  click();
}

// Closes the not-enough message and the reward notice alike, whichever is open.
void VehicleSelection::OKButton() {
  click();
  show(SelectionPanel);
  hide(NECMessage);
  hide(youAreRewarded);
  show(hud);
  show(WatchAdd);
}

void VehicleSelection::WatchVideo() {
  hide(WatchAdd);
  hide(SelectionPanel);
  show(PermissionForAd);
  click();
}

void VehicleSelection::WatchVideo_yes() {
  show(SelectionPanel);
  // Offline, the ad is not requested at all and the player gets the connection message instead.
  if (!platform().reachable()) {
    show(CheckInternet);
    hide(PermissionForAd);
    return;
  }
  hide(PermissionForAd);
  show(WatchAdd);
  hide(CheckInternet);
  // The reward arrives through OnRewardedVideoCompleted, so the success callback stays empty
  // and a granted video pays once.
  AdsManager* ads = AdsManager::Instance();
  // A missing ads manager is handled like a failed video.
  if (ads)
    ads->ShowRewardedAd([this] { DummyFuncRewarded(); }, [this] { RewardFailed(); });
  else
    RewardFailed();
}

void VehicleSelection::WatchVideo_No() {
  show(WatchAdd);
  show(SelectionPanel);
  hide(PermissionForAd);
  hide(CheckInternet);
  click();
}

void VehicleSelection::Ok_CheckInternet() {
  click();
  hide(CheckInternet);
  show(WatchAdd);
  show(SelectionPanel);
}

// Reached through the event from onEnabled; AdReward pays the 100 coins.
void VehicleSelection::RewardSuccessfull() {
  hide(PermissionForAd);
  AdReward();
}

void VehicleSelection::AdReward() {
  show(youAreRewarded);
  keys::addCoins(prefs(), keys::Cash, kRewardCoins);
  showCash();
}

void VehicleSelection::RewardFailed() {
  show(CheckInternet);
  hide(PermissionForAd);
}

void VehicleSelection::Select() {
  if (soundsOn()) playClick();
  PreferenceStore& p = prefs();
  // If the vehicle on display is not owned, EquipedItem keeps its earlier value.
  if (owned(arrayIndex)) p.setInt(keys::EquipedItem, arrayIndex);
  if (const auto* model = shownModel()) p.setFloat(keys::Speed, model->Speed);
  world().loadScene(world().sceneIndex() + 1);
}

void VehicleSelection::Back_Scene() {
  if (soundsOn()) playClick();
  // Static, so it is still set when the menu, one scene index lower, starts and reads it.
  Goback = true;
  world().loadScene(world().sceneIndex() - 1);
}

void VehicleSelection::Next_Scene() {
  world().loadScene(world().sceneIndex() + 1);
}

void VehicleSelection::inspect(Inspector& in) {
  in.field("totalCashText", totalCashText);
  in.field("PriceText", PriceText);
  in.field("buyButton", buyButton);
  in.field("selectButton", selectButton);
  in.field("NECMessage", NECMessage);
  in.field("ConfirmBuy", ConfirmBuy);
  in.field("PermissionForAd", PermissionForAd);
  in.field("CheckInternet", CheckInternet);
  in.field("youAreRewarded", youAreRewarded);
  in.field("nextButton", nextButton);
  in.field("previousButton", previousButton);
  in.field("hud", hud);
  in.field("WatchAdd", WatchAdd);
  in.field("SelectionPanel", SelectionPanel);
  in.field("StoreCamera", StoreCamera);
  in.field("cameraOffset", cameraOffset);
  in.field("arrayIndex", arrayIndex);
  in.field("Items", Items);
  in.field("specsSlider", specsSlider);
  in.field("Play", Play);
  in.field("BGMSound", BGMSound);
  in.field("PriceTag", PriceTag);
  in.field("ModelSpecs", ModelSpecs);
}

}  // namespace dv::game
