/*
 * Checks how a level ends: at the goal, in a failure volume or by time-out. A box dropped into a
 * volume sets it off if it carries the Player tag; the countdown then stops, and saved cash, level
 * progress and the panels change. Each test has its own preference store and begins at level index
 * 3. Results are read after stepping the world, since falling boxes and delayed panels need time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preference_store.h"
#include "game/core/pref_keys.h"
#include "game/level/fail_collide.h"
#include "game/level/game_manager.h"
#include "game/level/level_five_script.h"
#include "game/level/level_trigger.h"
#include "game/level/time_count.h"

namespace dv::game {
namespace {

// A goal and a failure volume on flat ground, a controller and a countdown, and a box that
// falls into one of the volumes.
struct GoalFixture : ::testing::Test {
  std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  World world;
  GameManager* gm = nullptr;
  TimeCount* timer = nullptr;
  SceneObject* goal = nullptr;
  SceneObject* fail = nullptr;
  SceneObject* vehicle = nullptr;

  void SetUp() override {
    setPrefs(store.get());
    // Static, so it has to be set anew for each test; a win moves it on to 4.
    GameManager::currentLevel = 3;
    world.build([&] {
      // The centre lies half the height down, which puts the surface at y = 0.
      world.createObject("Ground").addBehaviour<BoxCollider>(Vec3{200, 1, 200}, Vec3{0, -0.5f, 0});
      auto& controller = world.createObject("GameManager");
      gm = &controller.addBehaviour<GameManager>();
      auto& timerObject = world.createObject("TimerObject");
      timer = &timerObject.addBehaviour<TimeCount>();
      timer->gameManager = gm;
      gm->TimerObject = &timerObject;
      for (auto** panel :
           {&gm->PLAYNEXTLEVEL, &gm->FailLevel, &gm->loadingAdPopUp, &gm->GameEndedPanel}) {
        *panel = &world.createObject("Panel");
        (*panel)->setActive(false);
      }
      vehicle = &world.createObject("Vehicle");
      // The small drag serves as a mark: a win raises it to 7, so 0.01 shows that nothing has
      // braked the vehicle.
      vehicle->addBehaviour<RigidBody>(1000.0f).setDrag(0.01f);
      vehicle->addBehaviour<BoxCollider>(Vec3{2, 1, 4});
      // Parked far from both volumes, so that only a dropped box can set them off.
      vehicle->transform().setPosition({50, 0.6f, 50});
      gm->Vehicles.push_back(vehicle);

      auto& root = world.createObject("Level 4");
      auto& script = root.addBehaviour<LevelFiveScript>();
      goal = &world.createObject("Goal", &root);
      goal->transform().setPosition({0, 1.5f, 0});
      goal->addBehaviour<BoxCollider>(Vec3{6, 3, 6}).setTrigger(true);
      goal->addBehaviour<ArrowDestination>();
      goal->addBehaviour<LevelTrigger>().LevelDone = gm;
      script.Pickuppoints.push_back(goal);
      script.ParkObject.push_back(&world.createObject("Park", &root));
      // All ten entries share one root, so index 3, and 4 after a win, both find this level.
      gm->LevelNumber.assign(10, &root);

      // Failure volumes stand outside the level root, which the time-out hides.
      fail = &world.createObject("Fail");
      fail->transform().setPosition({-20, 1.5f, 0});
      fail->addBehaviour<BoxCollider>(Vec3{6, 3, 6}).setTrigger(true);
      fail->addBehaviour<FailCollide>();
    });
    run(0.1);
  }
  void TearDown() override { setPrefs(nullptr); }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames and 2.2 s gives 132.
    int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
  SceneObject& dropBox(Vec3 at, const char* tag) {
    SceneObject* box = nullptr;
    world.build([&] {
      box = &world.createObject("Box");
      // The tag is set inside build(), so the box carries it before the next step can report a
      // contact.
      box->setTag(tag);
      box->addBehaviour<RigidBody>(10.0f);
      box->addBehaviour<BoxCollider>(Vec3{1, 1, 1});
      box->transform().setPosition(at);
    });
    return *box;
  }
};

TEST_F(GoalFixture, AWinAtTheLargestCashKeepsTheLargestCash) {
  // Pay on top of the largest int has to stop at the limit and not wrap round to a negative
  // balance.
  store->setInt(keys::Cash, std::numeric_limits<int>::max());
  // The goal spans y from 0 to 3, so a box centred at 2 is inside it from the start.
  dropBox({0, 2, 0}, "Player");
  run(1);
  EXPECT_EQ(store->getInt(keys::Cash), std::numeric_limits<int>::max());
  EXPECT_FALSE(goal->get<BoxCollider>()->enabled());
}

TEST_F(GoalFixture, AColliderWithoutThePlayerTagChangesNothing) {
  dropBox({0, 2, 0}, "Untagged");
  dropBox({-20, 2, 0}, "Crate");
  run(2);
  EXPECT_EQ(store->getInt(keys::Cash), 0);
  EXPECT_EQ(vehicle->get<RigidBody>()->drag(), 0.01f);
  EXPECT_FALSE(timer->TimeOver);
  EXPECT_FALSE(gm->loadingAdPopUp->activeSelf());
  EXPECT_TRUE(goal->get<BoxCollider>()->enabled());
}

TEST_F(GoalFixture, ThePlayerAtTheGoalIsPaidOnceAndTheGoalDisarms) {
  // Saved progress starts below 4, so that its rise after the win can be seen.
  store->setInt(keys::levelAt, 2);
  dropBox({0, 2, 0}, "Player");
  run(1);
  EXPECT_EQ(store->getInt(keys::Cash), 100);
  EXPECT_EQ(vehicle->get<RigidBody>()->drag(), 7);
  EXPECT_FALSE(goal->get<BoxCollider>()->enabled());
  EXPECT_FALSE(goal->get<ArrowDestination>()->enabled());
  EXPECT_FALSE(timer->timerIsRunning);
  // The second box falls into a goal that is already disarmed. The twelve seconds also give the
  // next-level panel time to open.
  dropBox({0, 2, 0}, "Player");
  run(12);
  EXPECT_EQ(store->getInt(keys::Cash), 100);
  EXPECT_EQ(GameManager::currentLevel, 4);
  EXPECT_EQ(store->getInt(keys::levelAt), 4);
  EXPECT_TRUE(gm->PLAYNEXTLEVEL->activeSelf());
}

TEST_F(GoalFixture, AFailureVolumeRaisesTimeOverAndShowsThePanels) {
  dropBox({-20, 2, 0}, "Player");
  run(0.5);
  EXPECT_TRUE(timer->TimeOver);
  EXPECT_FALSE(timer->timerIsRunning);
  EXPECT_TRUE(gm->loadingAdPopUp->activeSelf());
  EXPECT_TRUE(gm->TimeComplete);
  // The ad pop-up comes first, and within this time the failure panel replaces it.
  run(2.2);
  EXPECT_TRUE(gm->FailLevel->activeSelf());
  EXPECT_FALSE(gm->loadingAdPopUp->activeSelf());
}

TEST_F(GoalFixture, TimeOutWithAnEquippedVehicleOutsideTheListReleasesNothing) {
  // Index 7 lies outside a list of one vehicle. That vehicle is made kinematic below, so falling
  // back to index 0 by mistake would show up as a release.
  store->setInt(keys::EquipedItem, 7);
  vehicle->get<RigidBody>()->setKinematic(true);
  timer->timerIsRunning = true;
  timer->timeRemaining = 0.5f;
  run(1);
  EXPECT_TRUE(gm->TimeComplete);
  EXPECT_TRUE(vehicle->get<RigidBody>()->isKinematic());
  store->setInt(keys::EquipedItem, 0);
}

}  // namespace
}  // namespace dv::game
