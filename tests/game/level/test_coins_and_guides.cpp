/*
 * Checks two level helpers in a world stepped by hand: a coin that flies to the counter and hides
 * once the player touches it, and a minimap frame that stays above whichever body is shown. In the
 * coin tests, contact makes a CoinManager appear on the coin, so looking for that component tells
 * whether the pickup has begun.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "game/core/pref_keys.h"
#include "game/level/coin_manager.h"
#include "game/level/game_manager.h"
#include "game/level/minimap_frame.h"

namespace dv::game {
namespace {

struct CoinTest : ::testing::Test {
  // Declared before the world so that it outlives it: members are destroyed in reverse order.
  std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
  World world;
  SceneObject* coin = nullptr;
  SceneObject* player = nullptr;
  void SetUp() override {
    setPrefs(store.get());
    store->setInt(keys::Cash, 40);
    world.build([&] {
      auto& cam = world.createObject("Main Camera");
      cam.setTag("MainCamera");
      cam.addBehaviour<Camera>();
      cam.transform().setPosition({0, 5, -20});
      auto& counter = world.createObject("Counter");
      counter.setTag("CoinTargetPos");
      counter.transform().setPosition({640, 40, 0});  // a screen point: top middle
      coin = &world.createObject("Coin");
      coin->setTag("Coin");
      coin->transform().setPosition({0, 1, 0});
      coin->addBehaviour<SphereCollider>(0.7f).setTrigger(true);
      player = &world.createObject("Player");
      player->setTag("Player");
      // Without gravity the player keeps its height of 1 and reaches the coin in a straight line.
      player->addBehaviour<RigidBody>(100.0f).setUseGravity(false);
      player->addBehaviour<BoxCollider>(Vec3{1, 1, 1});
      player->addBehaviour<PlayerManager>();
      player->transform().setPosition({0, 1, -6});
    });
  }
  void TearDown() override { setPrefs(nullptr); }
};

TEST_F(CoinTest, ATouchedCoinShrinksFliesAndHidesWithoutPaying) {
  player->get<RigidBody>()->setVelocity({0, 0, 10});
  CoinManager* flying = nullptr;
  int frames = 0;
  // The player's front starts at z = -5.5 and the coin's edge is at -0.7, so 4.8 units at speed 10
  // take about half a second. The 120 frames end the loop if contact never comes.
  while (!flying && frames++ < 120) {
    world.step(1.0f / 60);
    flying = coin->get<CoinManager>();
  }
  ASSERT_NE(flying, nullptr);
  Vec3 start = coin->transform().position();
  Vec3 scale = coin->transform().localScale();
  world.step(0.02f);  // exactly one physics step
  Vec3 moved = coin->transform().position();
  // One step divides the scale by 1.05, so 1 would become about 0.952, and at speed 10 the coin
  // covers 0.2 units in 0.02 s.
  EXPECT_NEAR(coin->transform().localScale().x, scale.x / 1.05f, 1e-4f);
  EXPECT_NEAR(distance(start, moved), 10 * 0.02f, 1e-3f);
  EXPECT_LT(distance(moved, flying->worldPos), distance(start, flying->worldPos));
  for (int i = 0; i < 70; ++i) world.step(1.0f / 60);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(flying->isDespawned);
  // The coin gets its first scale back, so it would not appear shrunken if shown again.
  EXPECT_EQ(coin->transform().localScale(), flying->firstScale);
  EXPECT_EQ(store->getInt(keys::Cash), 40);
}

TEST_F(CoinTest, SomethingElseThanACoinGetsNothing) {
  coin->setTag("Untagged");
  player->get<RigidBody>()->setVelocity({0, 0, 10});
  // 90 frames are 1.5 s, well past the half second the player needs to reach the coin.
  for (int i = 0; i < 90; ++i) world.step(1.0f / 60);
  EXPECT_EQ(coin->get<CoinManager>(), nullptr);
  EXPECT_TRUE(coin->activeSelf());
}

TEST(MinimapFrame, FollowsTheShownBodyLookingDownAndTurningWithIt) {
  World world;
  auto& gm = world.createObject("GameManager").addBehaviour<GameManager>();
  auto& tanker = world.createObject("Tanker");
  auto& farmer = world.createObject("Farmer");
  gm.Vehicles.push_back(&tanker);
  gm.Characterl = &farmer;
  tanker.setActive(false);
  farmer.transform().setPosition({12, 0, -4});
  farmer.transform().setEulerAngles({0, 70, 0});
  auto& frame = world.createObject("MiniMap");
  frame.transform().setPosition({0, 150, 0});
  frame.addBehaviour<Minimap>();
  world.step(1.0f / 60);
  Vec3 p = frame.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4f);
  EXPECT_NEAR(p.y, 150, 1e-4f);
  EXPECT_NEAR(p.z, -4, 1e-4f);
  // A pitch of 90 looks straight down and the yaw is the farmer's 70; x and z follow the body
  // while the height stays at the frame's own 150.
  EXPECT_LT(angleBetween(frame.transform().rotation(), Quat::euler(90, 70, 0)), 0.01f);
  // The shown vehicle 0 comes first.
  tanker.setActive(true);
  tanker.transform().setPosition({-30, 2, 8});
  world.step(1.0f / 60);
  EXPECT_NEAR(frame.transform().position().x, -30, 1e-4f);
}

}  // namespace
}  // namespace dv::game
