#include "engine/input/tilt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace dv {
namespace {

// Gravity's up for a device turned clockwise by `degrees` from upright in the screen's plane,
// for a screen turned `screen` degrees from the device's upright picture.
Vec3 turned(float degrees, int screen) {
  // The screen's right and up edges in the device's axes.
  const float s = static_cast<float>(screen) * kDeg2Rad;
  const Vec2 right{std::cos(s), -std::sin(s)}, up{std::sin(s), std::cos(s)};
  const float a = degrees * kDeg2Rad;
  // Turned clockwise, the screen's right edge dips: up leans towards its left.
  Vec2 v = up * std::cos(a) - right * std::sin(a);
  return {v.x, v.y, 0};
}

TEST(Tilt, TheScreensRollIsMeasuredFromGravityHoweverTheScreenIsTurned) {
  const struct {
    const char* pose;
    Vec3 up;
    int screen;
    float roll;
  } cases[] = {
      {"upright", {0, 1, 0}, 0, 0},
      {"upright, turned right", turned(20, 0), 0, 20},
      {"sideways, top at the left", {1, 0, 0}, 90, 0},
      {"sideways, turned right", turned(20, 90), 90, 20},
      {"sideways, turned left", turned(-35, 90), 90, -35},
      {"sideways the other way, turned right", turned(20, 270), 270, 20},
      {"upside down, turned right", turned(10, 180), 180, 10},
      // Lying back towards flat, the right side lowered by 10 degrees, still steers right.
      {"sideways and nearly flat", {0, std::sin(10 * kDeg2Rad), std::cos(10 * kDeg2Rad)}, 90, 10},
      {"an accelerometer's m/s2", turned(15, 90) * 9.80665f, 90, 15},
      {"on its right edge", {-1, 0, 0}, 0, 90},
      {"flat", {0, 0, 1}, 90, 0},
      {"no reading", {0, 0, 0}, 90, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(screenRoll(c.up, c.screen), c.roll, 0.01f) << c.pose;
}

TEST(Tilt, BrowserAnglesGiveGravityInTheDeviceAxes) {
  const struct {
    float beta, gamma;
    Vec3 up;
  } cases[] = {
      {0, 0, {0, 0, 1}},    // flat on its back
      {90, 0, {0, 1, 0}},   // upright
      {0, -90, {1, 0, 0}},  // sideways, its top at the left
      {0, 90, {-1, 0, 0}},  // sideways, its top at the right
  };
  for (const auto& c : cases) {
    Vec3 up = upFromOrientation(c.beta, c.gamma);
    EXPECT_NEAR(up.x, c.up.x, 1e-5f) << c.beta << " " << c.gamma;
    EXPECT_NEAR(up.y, c.up.y, 1e-5f) << c.beta << " " << c.gamma;
    EXPECT_NEAR(up.z, c.up.z, 1e-5f) << c.beta << " " << c.gamma;
  }
  // Held sideways and upright, a steering wheel's turn to the right is beta's rise.
  EXPECT_NEAR(screenRoll(upFromOrientation(20, -90), 90), 20, 0.01f);
  EXPECT_NEAR(screenRoll(upFromOrientation(-20, 90), 270), 20, 0.01f);
}

TEST(Tilt, SteeringHasADeadZoneThenFollowsTheRollToFullLock) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float roll, steer;
  } cases[] = {
      {0, 0},  {kTiltDeadZone, 0}, {-2.9f, 0}, {14, 0.5f}, {-14, -0.5f}, {25, 1},
      {40, 1}, {-90, -1},          {nan, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(steerFromTilt(c.roll), c.steer) << c.roll;
}

TEST(Tilt, InputKeepsTheLastReadingAndARefusalUntilTheNextReading) {
  World world;
  Input& input = world.service<Input>();
  auto frame = [&] { world.step(1.0f / 60); };
  EXPECT_FALSE(input.tilt());
  input.watchTilt(true);
  EXPECT_TRUE(platform().tiltWatched());
  input.inject(InputEvent::tilt(12));
  input.inject(InputEvent::tilt(std::numeric_limits<float>::infinity()));  // ignored
  frame();
  EXPECT_FLOAT_EQ(input.tilt().value_or(0), 12);
  input.inject(InputEvent::tiltRefused());
  frame();
  EXPECT_TRUE(input.tiltRefused());
  EXPECT_FLOAT_EQ(input.tilt().value_or(0), 12);
  input.inject(InputEvent::tilt(200));
  frame();
  EXPECT_FALSE(input.tiltRefused());
  EXPECT_FLOAT_EQ(input.tilt().value_or(0), 90);
  // Off, the sensor's last word goes; on again, an old refusal does.
  input.inject(InputEvent::tiltRefused());
  frame();
  input.watchTilt(false);
  EXPECT_FALSE(input.tilt());
  EXPECT_FALSE(platform().tiltWatched());
  input.watchTilt(true);
  EXPECT_FALSE(input.tiltRefused());
  platform().reset();
}

}  // namespace
}  // namespace dv
