/*
 * Shows the vehicle grid with its locks off from the first frame, and spends the saved "coins"
 * when UnlockVehicle is called.
 */
#include "game/frontend/vehicle_lock.h"

#include "engine/core/scene_object.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"

namespace dv::game {

namespace {

const bool registered = [] {
  InspectorRegistry::global().registerType<VehicleLock>("VehicleLock");
  return true;
}();

constexpr int kUnlockCost = 100;

}  // namespace

void VehicleLock::onFirstFrame() {
  for (Button* b : Vehiclebutton)
    if (b) b->setInteractable(true);
  for (SceneObject* lock : LockImage) hide(lock);
}

void VehicleLock::UnlockVehicle() {
  PreferenceStore& p = prefs();
  for (size_t i = 0; i < Vehiclebutton.size(); ++i) {
    // Read again for each entry, so the charge just saved counts: 250 coins pay for entries 0 and
    // 1, and the remaining 50 do not cover entry 2.
    int coins = p.getInt(keys::coins);
    if (coins < kUnlockCost) continue;
    if (Vehiclebutton[i]) Vehiclebutton[i]->setInteractable(true);
    // LockImage may be shorter than Vehiclebutton.
    if (i < LockImage.size()) hide(LockImage[i]);
    p.setInt(keys::coins, coins - kUnlockCost);
  }
}

void VehicleLock::CustumUnlockLevel(int index) {
  keys::raiseLevelAt(prefs(), index);
}

void VehicleLock::inspect(Inspector& in) {
  in.field("Vehiclebutton", Vehiclebutton);
  in.field("LockImage", LockImage);
}

}  // namespace dv::game
