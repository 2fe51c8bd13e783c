/*
 * Checks which vehicle collisions jolt the camera rig, how the jolt fades, and when the rig
 * listens at all. Some tests hand a made-up contact straight to the camera's Collision method;
 * others let the physics produce one, which reaches the camera through the static playerCollision
 * event. The jolt is read back through the inspected fields index and collisionPos. The last two
 * tests switch the rig off and on to check its subscription and its announcement.
 */
#include <algorithm>

#include "engine/physics/collision.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

dv::Collision hit(Vec3 normal, Vec3 relativeVelocity) {
  dv::Collision c;
  c.relativeVelocity = relativeVelocity;
  ContactPoint p;
  p.normal = normal;
  c.contacts.push_back(p);
  return c;
}

class CollisionJolt : public CameraRigTest {
 protected:
  // The base SetUp must run first, as it builds the vehicle and rig that settleAndFollow uses.
  void SetUp() override {
    CameraRigTest::SetUp();
    settleAndFollow();
    seconds(2);
  }
  // Either sign is enough; the offset is compared with a small tolerance because it eases back
  // towards zero.
  bool jolted() { return number("index") > 0 || field("collisionPos").v.length() > 1e-3f; }
};

// The speeds 4.9 and 5.1 sit on either side of the limit. Scraping at 30 m/s has no part along the
// wall's normal, so it counts as no hit.
TEST_F(CollisionJolt, OnlyAHitAcrossTheRigsUpAxisAtFiveMetresASecondJolts) {
  Vec3 up = rigPlace().up();
  Vec3 wall = -rigPlace().forward();  // square ahead, at right angles to the rig's up
  const struct {
    const char* what;
    Vec3 normal, velocity;
    bool jolts;
  } cases[] = {{"flat ground, however hard", up, up * -1000, false},
               {"wall at 4.9 m/s", wall, wall * 4.9f, false},
               {"wall at 5.1 m/s", wall, wall * 5.1f, true},
               {"scraping along the wall", wall, rigPlace().right() * 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cam->Collision(hit(c.normal, c.velocity));
    EXPECT_EQ(jolted(), c.jolts);
    // Three seconds outlast the two-second wobble, so one case cannot leak into the next.
    seconds(3);  // the jolt relaxes away
  }
}

TEST_F(CollisionJolt, AJoltPushesThePivotTurnsItAndWobblesTheFieldOfView) {
  float fov = view().fieldOfView;
  Vec3 wall = -rigPlace().forward();
  cam->Collision(hit(wall, wall * 6));
  // 6 m/s towards the rig's back: 0.2 of it in the rig's axes, times 5, and -10 degrees each.
  Vec3 pos = field("collisionPos").v;
  // No frame has run since the hit, so these are the starting values before any easing.
  EXPECT_NEAR(pos.z, 1, 1e-4f);
  EXPECT_NEAR(pos.x, 0, 1e-4f);
  EXPECT_NEAR(pos.y, 0, 1e-4f);
  EXPECT_NEAR(field("collisionRot").v.x, 2, 1e-3f);
  EXPECT_FLOAT_EQ(number("index"), 10);
  EXPECT_NEAR(cam->targetFieldOfView, fov - 6, 1e-4f);

  frames(1);
  EXPECT_GT(cam->pivot->transform().localPosition().z, 0.05f) << "the pivot follows the offset";
  // With the single frame above this makes 115 frames, just short of two seconds; the next 9 bring
  // it to 124, just past them.
  seconds(1.9f);
  EXPECT_GT(number("index"), 0);
  seconds(0.15f);
  EXPECT_LE(number("index"), 0) << "the wobble lasts two seconds";
  EXPECT_NEAR(cam->pivot->transform().localPosition().length(), 0, 1e-3f);
  EXPECT_NEAR(cam->targetFieldOfView, 55, 0.03f) << "ends on the +5 of the shake";
}

TEST_F(CollisionJolt, IsIgnoredInTpsFixedWhileHiddenOrWhileDisabled) {
  Vec3 wall = -rigPlace().forward();
  const struct {
    const char* what;
    void (*apply)(VehicleCamera&);
  } cases[] = {{"TpsFixed", [](VehicleCamera& c) { c.ChangeCamera(CameraMode::TpsFixed); }},
               {"not rendering", [](VehicleCamera& c) { c.ToggleCamera(false); }},
               {"disabled", [](VehicleCamera& c) { c.setEnabled(false); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.apply(*cam);
    cam->Collision(hit(wall, wall * 20));
    EXPECT_FALSE(jolted());
    // All three settings are put back whichever one the case changed, so every case starts from a
    // rig that would react.
    cam->ChangeCamera(CameraMode::TPS);
    cam->ToggleCamera(true);
    cam->setEnabled(true);
  }
}

// Counts the package's player-vehicle collisions, so a test knows one happened.
struct CollisionCount {
  CollisionCount()
      : token(VehicleController::playerCollision.subscribe(
            [this](VehicleController&, const dv::Collision&) { ++count; })) {}
  // The event is static and its handler holds this object's address, so the handler must go before
  // the count does.
  ~CollisionCount() { VehicleController::playerCollision.unsubscribe(token); }
  int count = 0;
  int token;
};

TEST_F(CollisionJolt, AHardLandingOnFlatGroundNeverJolts) {
  CollisionCount landings;
  car->transform().setPosition({0, 25, 0});
  // settleAndFollow put the body to sleep, and a sleeping body would hang in the air instead of
  // falling.
  body->wakeUp();
  bool everJolted = false;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    everJolted = everJolted || jolted();
  }
  EXPECT_GT(landings.count, 0) << "the body hit the ground";
  EXPECT_FALSE(everJolted);
}

TEST_F(CollisionJolt, DrivingIntoAWallJoltsThroughThePlayerVehicleEvent) {
  CollisionCount crashes;
  SceneObject& wall = world.createObject("Wall");
  wall.transform().setPosition({0, 2, 12});
  wall.addBehaviour<BoxCollider>(Vec3{20, 4, 1});
  // The wall's near face is at z = 11.5, so at 15 m/s the tractor meets it well within the 90
  // frames.
  body->setVelocity({0, 0, 15});
  float peak = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    // The wobble starts at 10 and is already fading when a frame ends, so the highest reading is
    // kept and compared with 9.
    peak = std::max(peak, number("index"));
  }
  EXPECT_GT(crashes.count, 0);
  EXPECT_GT(peak, 9) << "a square hit at 15 m/s sets the full wobble";
}

TEST_F(CollisionJolt, StopsListeningWhileTheRigIsHidden) {
  // Only the difference is compared, so other subscribers to the shared event do not matter.
  int before = static_cast<int>(VehicleController::playerCollision.handlerCount());
  rig->setActive(false);
  EXPECT_EQ(static_cast<int>(VehicleController::playerCollision.handlerCount()), before - 1);
  rig->setActive(true);
  EXPECT_EQ(static_cast<int>(VehicleController::playerCollision.handlerCount()), before);
}

TEST_F(CameraRigTest, EachEnablingAnnouncesTheRig) {
  int seen = 0;
  SceneObject* announced = nullptr;
  // Subscribing after SetUp misses the rig's first enabling, so only the two below are counted.
  int token = VehicleCamera::OnCameraSpawned.subscribe([&](SceneObject& o) {
    ++seen;
    announced = &o;
  });
  rig->setActive(false);
  rig->setActive(true);
  rig->setActive(false);
  rig->setActive(true);
  // The handler refers to local variables, so it is removed before they go out of scope.
  VehicleCamera::OnCameraSpawned.unsubscribe(token);
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(announced, rig);
}

}  // namespace
}  // namespace dv::game
