/*
 * Checks how a row of three locked vehicle buttons opens, either all at once on the first frame or
 * paid for one by one from a coin counter, and that unlocking a level never lowers the saved
 * progress.
 */
#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "game/frontend/vehicle_lock.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

struct VehicleLockTest : FrontendTest {
  VehicleLock* lock = nullptr;

  void start() {
    world.build([&] {
      SceneObject& root = object("Grid");
      lock = &root.addBehaviour<VehicleLock>();
      for (int i = 0; i < 3; ++i) {
        SceneObject& b = buttonObject("Vehicle" + std::to_string(i), &root);
        b.get<Button>()->setInteractable(false);
        // Button i and lock image i belong together, so both lists have to be filled in the same
        // order.
        lock->Vehiclebutton.push_back(b.get<Button>());
        lock->LockImage.push_back(&object("Lock", &b));
      }
    });
  }
  // Closes everything again, since the first frame has already opened the buttons and a paid
  // unlock would show no difference.
  void lockAll() {
    for (size_t i = 0; i < 3; ++i) {
      lock->Vehiclebutton[i]->setInteractable(false);
      lock->LockImage[i]->setActive(true);
    }
  }
};

TEST_F(VehicleLockTest, FirstFrameOpensEveryButton) {
  start();
  frames(1);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(lock->Vehiclebutton[i]->interactable());
    EXPECT_FALSE(lock->LockImage[i]->activeSelf());
  }
}

TEST_F(VehicleLockTest, UnlockPaysAHundredCoinsPerButtonFromTheSeparateCounter) {
  start();
  frames(1);
  lockAll();
  saved().setInt(keys::coins, 250);
  saved().setInt(keys::Cash, 1000);
  // 250 coins pay for two buttons at 100 each; the 50 left over are too few for the third.
  lock->UnlockVehicle();
  EXPECT_TRUE(lock->Vehiclebutton[0]->interactable());
  EXPECT_TRUE(lock->Vehiclebutton[1]->interactable());
  EXPECT_FALSE(lock->Vehiclebutton[2]->interactable());
  EXPECT_TRUE(lock->LockImage[2]->activeSelf());
  EXPECT_EQ(saved().getInt(keys::coins), 50);
  EXPECT_EQ(saved().getInt(keys::Cash), 1000);
}

TEST_F(VehicleLockTest, UnlockLevelNeverLowersProgress) {
  start();
  saved().setInt(keys::levelAt, 4);
  lock->CustumUnlockLevel(1);
  EXPECT_EQ(saved().getInt(keys::levelAt), 4);
  lock->CustumUnlockLevel(6);
  EXPECT_EQ(saved().getInt(keys::levelAt), 6);
}

}  // namespace
}  // namespace dv::game
