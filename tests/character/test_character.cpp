/*
 * Tests a walking character by setting its inputs, stepping the world and measuring where its
 * body, camera and limbs end up. The fixture settles a farmer on flat ground whose top is y = 0,
 * facing +z, and tests of movement write `walker->inputs`, which stay in force until changed. Most
 * checks allow a tolerance, as the values come out of simulated steps. The last two tests need no
 * farmer: one moves a figure by hand, the other reads keys and a stick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/character/character_autopilot.h"
#include "engine/character/character_camera.h"
#include "engine/character/character_controller.h"
#include "engine/character/character_inputs.h"
#include "engine/character/character_walk.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace dv {
namespace {

// A farmer: a 75 kg capsule 1.8 m tall with its feet at the origin, on flat ground.
class OnFoot : public ::testing::Test {
 protected:
  OnFoot() {
    auto& ground = world.createObject("ground");
    // Two metres thick and centred at y = -1, so the top face lies at y = 0.
    ground.addBehaviour<BoxCollider>(Vec3{200, 2, 200}, Vec3{0, -1, 0});
    world.build([&] {
      farmer = &world.createObject("farmer");
      body = &farmer->addBehaviour<RigidBody>(75.0f);
      // Half the height as centre offset puts the capsule's lowest point at the object's origin,
      // so `at()` gives the position of the feet.
      farmer->addBehaviour<CapsuleCollider>(0.3f, 1.8f, Vec3{0, 0.9f, 0}).setFriction(0);
      walker = &farmer->addBehaviour<CharacterController>();
      walker->externalInputs = true;
    });
    // Lets the body come to rest on the ground before a test starts to measure.
    run(0.5f);
  }
  // Steps of 0.02 s. Rounding keeps a product just under a whole number from losing a step: 0.06 s
  // is 3 steps.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) world.step(0.02f);
  }
  Vec3 at() const { return farmer->transform().position(); }
  // Leaves out the vertical part, so falling or settling does not count as walking.
  float flatSpeed() const {
    Vec3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
  }

  // Owns the objects that the pointers below refer to.
  World world;
  SceneObject* farmer = nullptr;
  RigidBody* body = nullptr;
  CharacterController* walker = nullptr;
};

TEST_F(OnFoot, WalksAndRunsAtItsSpeedsAfterSpeedingUp) {
  struct Case {
    float run;
    float speed;
  };
  // The run input blends the two speeds: 1.6 + 0.5 * (4.0 - 1.6) = 2.8 m/s.
  for (Case c : {Case{0, 1.6f}, Case{1, 4.0f}, Case{0.5f, 2.8f}}) {
    walker->inputs = {{0, 1}, c.run};
    run(0.1f);
    EXPECT_LT(flatSpeed(), c.speed * 0.5f) << "speeds up over time, not at once";
    run(2);
    EXPECT_NEAR(flatSpeed(), c.speed, 0.02f) << "run " << c.run;
    EXPECT_TRUE(walker->grounded());
    walker->inputs = {};
    run(0.1f);
    EXPECT_GT(flatSpeed(), 0.05f) << "slows down over time, not at once";
    run(1);
    EXPECT_LT(flatSpeed(), 0.01f);
  }
}

TEST_F(OnFoot, TurnsSmoothlyTowardsWhereItGoes) {
  walker->inputs = {{1, 0}, 0};  // to the right: +x
  run(0.06f);
  float early = farmer->transform().eulerAngles().y;
  EXPECT_GT(early, 1);
  EXPECT_LT(early, 60) << "turns over several steps, not at once";
  run(1.5f);
  // Yaw 0 faces +z, so facing +x is 90 degrees.
  EXPECT_NEAR(farmer->transform().eulerAngles().y, 90, 1);
  EXPECT_LT(angleBetween(farmer->transform().up(), Vec3::up()), 0.01f) << "stays upright";
}

TEST_F(OnFoot, AutopilotWalksToAPointAndStops) {
  Vec3 goal{4, 0, 6};
  auto& pilot = farmer->addBehaviour<CharacterAutopilot>(std::vector<Vec3>{at(), goal});
  pilot.run = false;
  float seconds = 0;
  // The time limit ends the loop if the goal is never reached; the assertion after it then fails
  // instead of the test hanging.
  while (!pilot.finished() && seconds < 20) {
    run(0.1f);
    seconds += 0.1f;
  }
  ASSERT_TRUE(pilot.finished());
  // 7.2 m at 1.6 m/s.
  EXPECT_LT(seconds, 7.2f / 1.6f + 2);
  Vec3 stop = at();
  // Height is dropped from the stopping point so only the distance along the ground counts.
  EXPECT_LT(distance(Vec3{stop.x, 0, stop.z}, goal), pilot.arrivalRadius + 0.1f);
  run(2);
  EXPECT_LT(distance(at(), stop), 0.01f) << "stays where it stopped";
}

TEST_F(OnFoot, FrozenFarmerStaysPutUnderAPush) {
  body->setKinematic(true);
  walker->inputs = {{0, 1}, 1};  // told to run, frozen anyway
  Vec3 before = at();
  auto& crate = world.createObject("crate");
  crate.transform().setPosition({0, 0.6f, -3});
  auto& crateBody = crate.addBehaviour<RigidBody>(400.0f);
  crate.addBehaviour<BoxCollider>(Vec3{1, 1, 1});
  // Heads for the farmer at 6 m/s. With a half-width of 0.5 m and a capsule radius of 0.3 m they
  // touch when the crate's centre is at z = -0.8, inside the -0.5 limit below.
  crateBody.setVelocity({0, 0, 6});
  run(2);
  EXPECT_LT(distance(at(), before), 1e-4f);
  EXPECT_LT(crate.transform().position().z, -0.5f) << "the crate stopped against the farmer";

  body->setKinematic(false);
  // The run input was never cleared, so letting go of the body is enough to set it off.
  run(1);
  EXPECT_GT(distance(at(), before), 1) << "released, it runs again";
}

TEST_F(OnFoot, KeepsToTheGroundUpAndDownASlope) {
  auto& ramp = world.createObject("ramp");
  ramp.transform().setPosition({0, 0, 5});
  ramp.transform().setEulerAngles({-20, 0, 0});  // rises towards +z
  // The offset puts the near edge of the top face on the object's origin, so the slope starts at z
  // = 5 and its height is (z - 5) * tan 20°. At z = 12 that is about 2.5 m.
  ramp.addBehaviour<BoxCollider>(Vec3{10, 2, 40}, Vec3{0, -1, 20});
  walker->inputs = {{0, 1}, 1};
  float slope = std::tan(20 * kDeg2Rad);
  int airborne = 0;
  for (int i = 0; i < 250; ++i) {
    world.step(0.02f);
    if (!walker->grounded()) ++airborne;
  }
  // Allows two steps off the ground over the climb, which includes the change from flat to slope.
  EXPECT_LT(airborne, 3);
  Vec3 up = at();
  // Makes sure the height check below is made well up the ramp and not at its foot.
  ASSERT_GT(up.z, 12);
  EXPECT_NEAR(up.y, (up.z - 5) * slope, 0.1f) << "on the ramp's surface";

  // Stands on the slope without sliding, then walks down it without leaving it.
  walker->inputs = {};
  run(2);
  Vec3 standing = at();
  run(2);
  // Comparing two moments 2 s apart, after it has had time to stop, shows a slow slide that a
  // single look would miss.
  EXPECT_LT(distance(standing, at()), 0.02f);
  walker->inputs = {{0, -1}, 1};
  airborne = 0;
  for (int i = 0; i < 100; ++i) {
    world.step(0.02f);
    if (!walker->grounded()) ++airborne;
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_NEAR(at().y, (at().z - 5) * slope, 0.1f);
}

TEST_F(OnFoot, StepsOntoAKerbButNotOntoAWall) {
  auto& kerb = world.createObject("kerb");
  kerb.addBehaviour<BoxCollider>(Vec3{10, 0.25f, 11}, Vec3{0, 0.125f, 7.5f});  // z 2 to 13
  auto& wall = world.createObject("wall");
  // Spans y 0.25 to 1.25 and z 12.5 to 13.5, so it stands on the kerb with its near face at z =
  // 12.5.
  wall.addBehaviour<BoxCollider>(Vec3{10, 1, 1}, Vec3{0, 0.75f, 13});  // on the kerb's end
  walker->inputs = {{0, 1}, 0};
  // About 8 m at walking speed: past the kerb's edge at z = 2, but short of the wall.
  run(5);
  EXPECT_NEAR(at().y, 0.25f, 0.03f) << "up the 25 cm kerb";
  run(6);
  // The capsule's radius of 0.3 m should hold its centre near z = 12.2; the limit leaves 1 cm for
  // contact. Unblocked, 11 s of walking would carry it to about 17.6.
  EXPECT_LT(at().z, 12.5f - 0.29f) << "held by the wall, a metre above the kerb";
  EXPECT_NEAR(at().y, 0.25f, 0.03f);
}

TEST_F(OnFoot, MovesInTheFollowCamerasAxes) {
  world.build([&] {
    auto& view = world.createObject("view");
    auto& cam = view.addBehaviour<CharacterCamera>();
    cam.target = farmer;
    cam.yaw = 90;  // looking along +x
  });
  // Gives the walker some steps to get its view, which the assertion below requires before any
  // input is given.
  run(0.1f);
  ASSERT_NE(walker->view, nullptr);
  walker->inputs = {{0, 1}, 0};
  Vec3 from = at();
  run(1);
  Vec3 moved = at() - from;
  // Forward on the stick has become +x, the way the camera looks, while z hardly changes.
  EXPECT_GT(moved.x, 1);
  EXPECT_NEAR(moved.z, 0, 0.05f);
}

TEST_F(OnFoot, FollowCameraOrbitsAndStaysInFrontOfWalls) {
  SceneObject* view = nullptr;
  CharacterCamera* cam = nullptr;
  world.build([&] {
    view = &world.createObject("view");
    cam = &view->addBehaviour<CharacterCamera>();
    cam->target = farmer;
  });
  run(0.1f);
  // The camera orbits a point `height` above the feet, so its distance is measured from there and
  // not from the farmer's origin.
  Vec3 look = at() + Vec3::up() * cam->height;
  EXPECT_NEAR(distance(view->transform().position(), look), cam->distance, 0.01f);
  EXPECT_LT(view->transform().position().z, at().z) << "behind a farmer facing +z";

  // 600 units of drag for 90 degrees makes 0.15 degrees per unit.
  cam->onDrag({600, 0});  // 90 degrees to the right
  run(0.5f);
  EXPECT_NEAR(cam->yaw, 90, 1e-3f);
  // Looking along +x puts the camera on the -x side, more than 3 m out, so the wall added next
  // really does stand in its way.
  EXPECT_LT(view->transform().position().x, at().x - 3);

  // A wall 2 m to the farmer's left, between it and the camera.
  auto& wall = world.createObject("wall");
  wall.addBehaviour<BoxCollider>(Vec3{0.4f, 6, 10}, Vec3{-2, 3, 0});
  run(0.1f);
  float x = view->transform().position().x;
  EXPECT_GT(x, -1.8f + 0.19f) << "in front of the wall's face at x = -1.8";
  // The camera comes to rest `wallMargin` in front of that face.
  EXPECT_NEAR(x, -1.8f + cam->wallMargin, 0.05f);
}

TEST_F(OnFoot, LegsAndArmsSwingWithSpeed) {
  SceneObject* leftLeg = nullptr;
  SceneObject* rightArm = nullptr;
  CharacterWalk* walk = nullptr;
  world.build([&] {
    leftLeg = &world.createObject("leftLeg", farmer);
    rightArm = &world.createObject("rightArm", farmer);
    walk = &farmer->addBehaviour<CharacterWalk>();
    walk->leftLeg = leftLeg;
    walk->rightArm = rightArm;
  });
  run(0.5f);
  // Standing still leaves the leg in its rest pose, the reference for the angles below.
  EXPECT_LT(angleBetween(leftLeg->transform().localRotation(), Quat::identity()), 1e-3f);

  walker->inputs = {{0, 1}, 1};
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    world.step(0.02f);
    // The swing passes through zero on every stride, so the largest angle over 2.4 s is kept
    // rather than the last one.
    widest = std::max(widest, angleBetween(leftLeg->transform().localRotation(), Quat::identity()));
  }
  EXPECT_GT(widest, walk->legSwing * 0.8f);
  EXPECT_LE(widest, walk->legSwing + 0.01f);
  // Arm and opposite leg swing together: the right arm against the left leg's sign.
  Vec3 legTip = leftLeg->transform().localRotation() * Vec3::down();
  // A limb hangs along down, so turning that vector by the limb's rotation shows where its tip
  // points; z is forward or back.
  Vec3 armTip = rightArm->transform().localRotation() * Vec3::down();
  EXPECT_GT(legTip.z * armTip.z, 0);

  walker->inputs = {};
  run(2);
  EXPECT_LT(walk->swing(), 0.01f);
}

// Without a rigid body there is no velocity to read, so the swing has to come from how far the
// object moved between frames.
TEST(CharacterWalkWithoutBody, SwingsWithTheObjectsOwnMotionAndNotWhenShownElsewhere) {
  World world;
  auto& figure = world.createObject("figure");
  auto& leg = world.createObject("leg", &figure);
  auto& walk = figure.addBehaviour<CharacterWalk>();
  walk.leftLeg = &leg;
  auto legAngle = [&] { return angleBetween(leg.transform().localRotation(), Quat::identity()); };
  // Carried along at 1.6 m/s, a walk, as an animation would move it.
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    // Using i + 1 makes the very first frame move too, by the same 2.7 cm as each later one.
    figure.transform().setPosition({0, 0, 1.6f * (i + 1) / 60.0f});
    world.step(1.0f / 60);
    widest = std::max(widest, legAngle());
  }
  EXPECT_GT(widest, walk.legSwing * 0.4f);
  EXPECT_LT(widest, walk.legSwing * 0.75f) << "a walk swings less than a run";

  // Hidden, moved far away and shown again: that jump is not a stride.
  figure.setActive(false);
  world.step(1.0f / 60);
  figure.transform().setPosition({500, 0, 500});
  float before = walk.swing();
  figure.setActive(true);
  world.step(1.0f / 60);
  // About 707 m in one frame would count as an enormous speed and raise the swing; instead it must
  // go on fading.
  EXPECT_LT(walk.swing(), before);
}

TEST(CharacterInputs, KeysWalkOrRunAndTheStickBlends) {
  World world;
  Input& input = world.service<Input>();
  int stick = 0;
  // The address of `stick` only identifies the source, so that setting it again replaces the value
  // and `clearSource` can remove it.
  input.setAxisSource("Vertical", &stick, 0.35f);
  CharacterInputs in = readPlayerCharacterInputs(input);
  // Past the dead zone, a push of 0.35 gives half a move and no run.
  EXPECT_NEAR(in.move.y, 0.5f, 1e-4f);
  EXPECT_EQ(in.run, 0);
  input.setAxisSource("Vertical", &stick, 0.85f);
  in = readPlayerCharacterInputs(input);
  EXPECT_NEAR(in.move.y, 1, 1e-4f);
  // At 0.85 the move is already full, and the rest of the stick's travel blends in the run.
  EXPECT_NEAR(in.run, 0.5f, 1e-4f);
  input.clearSource(&stick);
  EXPECT_EQ(readPlayerCharacterInputs(input).move.length(), 0);

  // W is a full push, yet a walk; Shift makes it a run.
  input.inject(InputEvent::keyDown(Key::W));
  // An injected event counts from the next `beginFrame`, called by hand here because the world is
  // not stepped.
  input.beginFrame();
  in = readPlayerCharacterInputs(input);
  EXPECT_NEAR(in.move.y, 1, 1e-4f);
  EXPECT_EQ(in.run, 0);
  input.inject(InputEvent::keyDown(Key::Shift));
  input.beginFrame();
  // W has had no key-up, so it is still held along with Shift.
  EXPECT_EQ(readPlayerCharacterInputs(input).run, 1);
}

}  // namespace
}  // namespace dv
