/*
 * Checks the free orbit of the follow camera: how drags become yaw and pitch, how the angles are
 * wrapped and clamped, and when they fall back to zero. The fixture puts the rig in mode TpsFixed
 * at a set speed, and drags go straight to OnDrag with no UI between. orbitX and orbitY hold the
 * angles asked for; orbitRotation trails them, so frames must run before it is compared.
 */
#include <cmath>
#include <string>

#include "engine/ui/pointer_handler.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

PointerEvent drag(Vec2 delta) {
  PointerEvent e;
  e.delta = delta;
  return e;
}

class Orbit : public CameraRigTest {
 protected:
  // Mode TpsFixed with its first after-frame done, following the vehicle at `kmh`, the
  // smoothed speed settled on the body's.
  void orbitAt(float kmh) {
    cam->TPSAutoFocus = false;
    cam->playerCar = vehicle;
    fly(kmh);
    cam->ChangeCamera(CameraMode::TpsFixed);
    frames(1);
    set("playerSpeed", Value::number(vehicle->speed()));
  }
};

// Past 360 either way, yaw loses one whole turn a frame: 725 gives 365, then 5. Exactly 360 or
// -360 stays as it is. Pitch is held to -20..80 in a single frame.
TEST_F(Orbit, YawWrapsOneStepAFrameAndPitchIsClamped) {
  orbitAt(0);
  const struct {
    const char* name;
    float from;
    float after1, after2;
  } cases[] = {{"orbitX", -370, -10, -10},   {"orbitX", 370, 10, 10},   {"orbitX", 725, 365, 5},
               {"orbitX", -360, -360, -360}, {"orbitX", 360, 360, 360}, {"orbitY", -30, -20, -20},
               {"orbitY", 95, 80, 80},       {"orbitY", 45, 45, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.from));
    set(c.name, Value::number(c.from));
    frames(1);
    EXPECT_FLOAT_EQ(number(c.name), c.after1);
    frames(1);
    EXPECT_FLOAT_EQ(number(c.name), c.after2);
    set(c.name, Value::number(0));
  }
}

TEST_F(Orbit, DraggingRightRaisesYawAndDraggingUpLowersPitch) {
  orbitAt(0);
  // At the default speed of 50 a pixel is worth 0.05 degrees: 100 px give a yaw of 5, 200 px a
  // pitch of 10.
  cam->OnDrag(drag({100, 0}));
  cam->OnDrag(drag({0, 200}));  // screen y grows downwards: this drags down
  EXPECT_FLOAT_EQ(cam->orbitX, 5);
  EXPECT_FLOAT_EQ(cam->orbitY, 10);
  EXPECT_FLOAT_EQ(number("orbitResetTimer"), 0);
  seconds(1);
  Vec3 smoothed = field("orbitRotation").v;
  EXPECT_NEAR(smoothed.x, 10, 0.05f);
  EXPECT_NEAR(smoothed.y, 5, 0.05f);
  Vec3 out = (rigPlace().position() - car->transform().position());
  EXPECT_LT(out.x, -0.3f) << "a yaw to the right swings the rig out to the left";
}

TEST_F(Orbit, InTpsModeADragHasNoLastingEffect) {
  cam->playerCar = vehicle;
  frames(1);
  cam->OnDrag(drag({300, -300}));
  frames(1);
  EXPECT_EQ(cam->orbitX, 0);
  EXPECT_EQ(cam->orbitY, 0);
  EXPECT_EQ(field("orbitRotation").v, Vec3::zero());
}

// Angles come back once the vehicle moves at 25 km/h or more and none has changed for 2 s.
TEST_F(Orbit, TheAnglesReturnAtTwentyFiveKmhButNotJustBelow) {
  const struct {
    float kmh;
    bool returns;
  } cases[] = {{25, true}, {24.9f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    orbitAt(c.kmh);
    // The limit is tested right at 25, so the smoothed speed must already equal the body's.
    ASSERT_FLOAT_EQ(number("playerSpeed"), c.kmh);
    cam->OnDrag(drag({100, 0}));
    seconds(1.9f);
    EXPECT_FLOAT_EQ(cam->orbitX, 5) << "held for 2 s after the last change";
    seconds(0.2f);
    EXPECT_FLOAT_EQ(cam->orbitX, c.returns ? 0 : 5);
    seconds(3);
    EXPECT_FLOAT_EQ(cam->orbitX, c.returns ? 0 : 5);
    // The smoothed yaw can read just under 360 instead of 0; the remainder turns 359.98 into
    // -0.02.
    EXPECT_NEAR(std::remainder(field("orbitRotation").v.y, 360.0f), c.returns ? 0 : 5, 0.05f);
    // Where the angles do not return, the yaw is still 5 and would carry over into a following
    // case.
    cam->orbitX = 0;
    cam->ChangeCamera(CameraMode::TPS);
    frames(1);
  }
}

// The pitch drag comes 1.5 s after the yaw drag. At 3 s both angles still stand, since only 1.5 s
// have passed without a change; at 3.6 s, 2.1 s after the second drag, both are zero.
TEST_F(Orbit, EachChangeRestartsTheTwoSeconds) {
  orbitAt(40);
  cam->OnDrag(drag({100, 0}));
  seconds(1.5f);
  cam->OnDrag(drag({0, 40}));
  seconds(1.5f);
  EXPECT_FLOAT_EQ(cam->orbitX, 5);
  EXPECT_FLOAT_EQ(cam->orbitY, 2);
  seconds(0.6f);
  EXPECT_EQ(cam->orbitX, 0);
  EXPECT_EQ(cam->orbitY, 0);
}

}  // namespace
}  // namespace dv::game
