#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

// Where the follow step stands the rig before the offset along its own up axis, and the aim
// line it looks along then.
struct FollowLine {
  Vec3 stand;
  Vec3 aim;  // unit
};

FollowLine followLine(const VehicleController& v, Vec3 back, float behind, float height) {
  Vec3 C = v.transform().position();
  Vec3 F = v.transform().forward();
  float ahead = distance(C, v.frontLeftWheel()->transform().position());
  Vec3 stand = C + back * behind + Vec3::up() * height;
  return {stand, (C + F * ahead - stand).normalized()};
}

// Pitch of the rig's forward below the aim line, degrees.
float pitchBelow(const Transform& rig, Vec3 aim) {
  float below = angleBetween(rig.forward(), aim);
  return rig.forward().y < aim.y ? below : -below;
}

TEST_F(CameraRigTest, AtRestTheRigStandsBehindAndAboveThenRisesAlongItsUpAndPitchesDown) {
  cam->TPSAutoFocus = false;
  settleAndFollow();
  seconds(2);
  ASSERT_LT(vehicle->speed(), 0.5f);

  FollowLine line = followLine(*vehicle, -car->transform().forward(), 6, 2);
  Vec3 aimUp = Quat::lookRotation(line.aim) * Vec3::up();
  Vec3 expected = line.stand + aimUp * 0.5f;
  EXPECT_NEAR(distance(rigPlace().position(), expected), 0, 0.01f);
  EXPECT_NEAR(pitchBelow(rigPlace(), line.aim), 7, 0.05f);
  EXPECT_NEAR(rigPlace().right().y, 0, 1e-3f) << "no roll at rest";
  EXPECT_EQ(cam->cameraMode, CameraMode::TPS);
}

// The factor k on distance and height comes from the body's speed, the pitch's from the
// smoothed speed; both reach 0.75 at 100 km/h.
TEST_F(CameraRigTest, SpeedDrawsTheRigInAndFlattensItsPitch) {
  const struct {
    float kmh, k, pitch;
  } cases[] = {{0, 1, 7}, {50, 0.875f, 6.125f}, {100, 0.75f, 5.25f}, {140, 0.75f, 5.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    cam->TPSAutoFocus = false;
    cam->playerCar = vehicle;
    fly(c.kmh);
    seconds(4);
    set("playerSpeed", Value::number(c.kmh));  // the smoothing's last ulp, settled exactly
    frames(1);
    FollowLine line = followLine(*vehicle, -car->transform().forward(), 6 * c.k, 2 * c.k);
    Vec3 aimUp = Quat::lookRotation(line.aim) * Vec3::up();
    EXPECT_NEAR(distance(rigPlace().position(), line.stand + aimUp * 0.5f), 0, 0.01f);
    EXPECT_NEAR(pitchBelow(rigPlace(), line.aim), c.pitch, 0.02f);
  }
}

TEST_F(CameraRigTest, TheTargetFieldOfViewWidensWithSpeedOnTopOfTheSettledShake) {
  const struct { float kmh, fov; } cases[] = {{0, 55}, {75, 65}, {150, 75}, {200, 75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    cam->playerCar = vehicle;
    fly(c.kmh);
    seconds(3);
    EXPECT_NEAR(cam->targetFieldOfView, c.fov, 0.01f);
    EXPECT_NEAR(view().fieldOfView, c.fov, 0.05f) << "the camera eases towards it";
  }
}

TEST_F(CameraRigTest, InReverseOrNeutralTheRigSwingsToTheFrontAtTheDampingRate) {
  for (float damping : {5.0f, 10.0f}) {
    SCOPED_TRACE(damping);
    cam->TPSRotationDamping = damping;
    cam->TPSAutoFocus = false;
    cam->playerCar = vehicle;
    seconds(2);
    vehicle->inputs.reverse = true;
    // The gearbox passes through neutral on its way into reverse.
    int guard = 0;
    while (vehicle->direction() == 1 && guard++ < 10) frames(1);
    ASSERT_NE(vehicle->direction(), 1);

    float t = 1 - std::exp(-damping * kFrame);
    float firstTurn = 2 * std::atan(t / (1 - t)) * kRad2Deg;  // nlerp between opposite turns
    float heading = yawOf(car->transform().rotation());
    float turned = std::fabs(std::remainder(field("currentRotation").v.y - heading, 360.0f));
    EXPECT_NEAR(turned, firstTurn, 0.3f);

    seconds(2);
    Vec3 F = car->transform().forward();
    Vec3 out = rigPlace().position() - car->transform().position();
    EXPECT_GT(dot(out, F), 5.5f) << "in front of the vehicle";
    Vec3 look = rigPlace().forward();
    EXPECT_LT(dot(Vec3{look.x, 0, look.z}.normalized(), F), -0.999f) << "looking back at it";

    vehicle->inputs.reverse = false;
    seconds(3);
    out = rigPlace().position() - car->transform().position();
    EXPECT_LT(dot(out, car->transform().forward()), -5.5f) << "behind it again";
  }
}

// The look-back key (keyboard) or button (gamepad) turns the wanted heading round; the touch
// scheme has none.
TEST_F(CameraRigTest, LookingBackSwingsTheRigToTheFrontWhileHeld) {
  using Scheme = VehicleSettings::InputScheme;
  const struct {
    Scheme scheme;
    bool swings;
  } cases[] = {{Scheme::Keyboard, true}, {Scheme::Gamepad, true}, {Scheme::Mobile, false}};
  Input& input = world.service<Input>();
  InputEvent pad;
  pad.type = InputEvent::Type::GamepadAdded;
  pad.id = 3;
  input.inject(pad);
  vehicle->externalInputs = false;  // the player's vehicle binds the package's buttons
  cam->TPSAutoFocus = false;
  cam->playerCar = vehicle;
  seconds(1.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scheme));
    VehicleSettings::instance().inputScheme = c.scheme;
    input.inject(InputEvent::keyDown(Key::B));
    pad.type = InputEvent::Type::GamepadButtonDown;
    pad.gamepadButton = GamepadButton::Y;
    input.inject(pad);
    seconds(2);
    Vec3 out = rigPlace().position() - car->transform().position();
    float along = dot(out, car->transform().forward());
    if (c.swings)
      EXPECT_GT(along, 5.5f) << "in front of the vehicle";
    else
      EXPECT_LT(along, -5.5f);
    input.inject(InputEvent::keyUp(Key::B));
    pad.type = InputEvent::Type::GamepadButtonUp;
    input.inject(pad);
    seconds(2);
    out = rigPlace().position() - car->transform().position();
    EXPECT_LT(dot(out, car->transform().forward()), -5.5f) << "behind it once let go";
  }
}

// Before the game clock passes 1 s the heading-follow takes the wanted heading at once.
TEST_F(CameraRigTest, TheHeadingSnapsWithinTheFirstSecondAndIsDampedAfter) {
  cam->TPSAutoFocus = false;
  car->transform().setRotation(Quat::euler(0, 90, 0));
  cam->playerCar = vehicle;
  frames(1);
  EXPECT_NEAR(yawOf(rigPlace().rotation()), 90, 0.5f) << "behind the vehicle from frame one";

  seconds(0.5f);
  ASSERT_LT(Time::game, 1);
  cam->DragCamera(true);  // the heading starts again from the world's +z
  frames(1);
  EXPECT_NEAR(field("currentRotation").v.y, 90, 0.5f);

  seconds(1);
  ASSERT_GT(Time::game, 1);
  cam->DragCamera(true);
  frames(1);
  float turned = field("currentRotation").v.y;
  EXPECT_GT(turned, 1);
  EXPECT_LT(turned, 15) << "a damped step of the turn from 0 to 90";
}

TEST_F(CameraRigTest, TheSixStepCycleEntersTpsFixedFirstAndTpsOnTheSixth) {
  const CameraMode after[] = {CameraMode::TpsFixed, CameraMode::TpsFixed, CameraMode::TpsFixed,
                              CameraMode::TpsFixed, CameraMode::TpsFixed, CameraMode::TPS};
  for (int i = 0; i < 6; ++i) {
    cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, after[i]) << "after call " << i + 1;
    EXPECT_EQ(cam->cameraSwitchCount, (i + 1) % 6);
  }
  cam->ChangeCamera(CameraMode::TpsFixed);
  EXPECT_EQ(cam->cameraMode, CameraMode::TpsFixed);
  EXPECT_EQ(cam->cameraSwitchCount, 0) << "a direct change leaves the cycle where it is";
}

TEST_F(CameraRigTest, TheGamepadsChangeCameraButtonStepsTheCycle) {
  VehicleSettings::instance().inputScheme = VehicleSettings::InputScheme::Gamepad;
  vehicle->externalInputs = false;  // the player's vehicle binds the package's buttons
  cam->playerCar = vehicle;
  seconds(0.5f);
  Input& input = world.service<Input>();
  InputEvent pad;
  pad.type = InputEvent::Type::GamepadAdded;
  pad.id = 7;
  input.inject(pad);
  pad.type = InputEvent::Type::GamepadButtonDown;
  pad.gamepadButton = GamepadButton::Back;
  input.inject(pad);
  frames(1);
  EXPECT_EQ(cam->cameraMode, CameraMode::TpsFixed);
  EXPECT_EQ(cam->cameraSwitchCount, 1);
  frames(5);
  EXPECT_EQ(cam->cameraSwitchCount, 1) << "once per press";
}

// Entering TpsFixed by a drag leaves the rig on the world's -z side, whatever the heading.
TEST_F(CameraRigTest, TpsFixedKeepsAWorldDirectionThatOnlyTheOrbitTurns) {
  cam->TPSAutoFocus = false;
  car->transform().setRotation(Quat::euler(0, 90, 0));
  settleAndFollow();
  seconds(1);
  cam->DragCamera(false);
  frames(1);
  // No height term in this mode: the aim line is level, so the offset goes straight up.
  Vec3 out = rigPlace().position() - car->transform().position();
  EXPECT_NEAR(out.x, 0, 0.05f);
  EXPECT_NEAR(out.y, 0.5f, 0.05f);
  EXPECT_NEAR(out.z, -6, 0.05f);
}

// playerRigid is taken only when there is none: a vehicle written straight into playerCar
// keeps the earlier body's speed in the factor k; SetTarget takes the new body at once.
TEST_F(CameraRigTest, AVehicleWrittenIntoPlayerCarKeepsTheEarlierBodyUntilSetTarget) {
  cam->TPSAutoFocus = false;
  SceneObject* second = nullptr;
  world.build([&] { second = &buildVehicle(world, VehicleModel::Pickup); });
  second->get<VehicleController>()->externalInputs = true;
  RigidBody* secondBody = second->get<RigidBody>();
  secondBody->setUseGravity(false);
  second->transform().setPosition({30, 20, 0});
  cam->playerCar = vehicle;
  fly(120);
  frames(1);
  cam->playerCar = second->get<VehicleController>();
  frames(1);
  EXPECT_EQ(field("playerRigid").component, body);
  Vec3 out = rigPlace().position() - second->transform().position();
  EXPECT_NEAR(-out.z, 6 * 0.75f, 0.3f) << "k from the earlier body's 120 km/h";

  cam->SetTarget(second);
  frames(1);
  EXPECT_EQ(field("playerRigid").component, secondBody);
  out = rigPlace().position() - second->transform().position();
  EXPECT_NEAR(-out.z, 6, 0.3f) << "k from the new body at rest";
}

TEST_F(CameraRigTest, HiddenCameraStopsThePerFrameStepButTheRigStillFollows) {
  cam->playerCar = vehicle;
  seconds(1);
  cam->ToggleCamera(false);
  frames(1);
  EXPECT_FALSE(cam->thisCam->object().activeSelf());
  car->transform().setPosition({20, 0.5f, 0});
  frames(1);
  EXPECT_NEAR(rigPlace().position().x, car->transform().position().x, 0.5f);
  cam->ToggleCamera(true);
  frames(1);
  EXPECT_TRUE(cam->thisCam->object().activeSelf());
}

TEST_F(CameraRigTest, ADestroyedVehicleLeavesTheRigWhereItWas) {
  cam->playerCar = vehicle;
  seconds(1);
  Vec3 at = rigPlace().position();
  car->destroy();
  frames(3);
  EXPECT_EQ(cam->playerCar, nullptr);
  EXPECT_FALSE(field("playerRigid").component);
  EXPECT_EQ(rigPlace().position(), at);
}

}  // namespace
}  // namespace dv::game
