#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv {
class Button;
}

namespace dv::game {

// A grid of vehicle buttons with lock overlays, paid for from the separate "coins" counter.
class VehicleLock : public Behaviour {
 public:
  std::vector<Button*> Vehiclebutton;
  // The lock overlay of each entry of Vehiclebutton.
  std::vector<SceneObject*> LockImage;

  void onFirstFrame() override;
  void inspect(Inspector& in) override;

  // Opens the buttons in order while "coins" holds 100 for each.
  void UnlockVehicle();
  // Raises the saved "levelAt" to index; never lowers it.
  void CustumUnlockLevel(int index);
};

}  // namespace dv::game
