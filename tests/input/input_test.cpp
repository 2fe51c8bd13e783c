/*
 * Checks how raw events become the state that game code asks for. inject only queues an event; the
 * next world step applies it and works out the down and up edges, which last one frame. Named axes
 * and buttons combine keys, gamepads and on-screen sources, and the first finger also acts as the
 * mouse. Unlike events, on-screen sources take effect as soon as they are set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace dv {
namespace {

constexpr float kFrame = 1.0f / 60;

class InputTest : public ::testing::Test {
 protected:
  // input refers to a service inside world, so world has to be declared first; members are built
  // in the order of declaration.
  InputTest() : input(world.service<Input>()) {}
  void frame() { world.step(kFrame); }
  void press(Key k) { input.inject(InputEvent::keyDown(k)); }
  void release(Key k) { input.inject(InputEvent::keyUp(k)); }

  World world;
  Input& input;
};

TEST_F(InputTest, KeysAreDownHeldAndUpForOneFrameEach) {
  press(Key::Space);
  frame();
  EXPECT_TRUE(input.keyDown(Key::Space));
  EXPECT_TRUE(input.key(Key::Space));
  frame();
  EXPECT_FALSE(input.keyDown(Key::Space));
  EXPECT_TRUE(input.key(Key::Space));
  release(Key::Space);
  frame();
  EXPECT_TRUE(input.keyUp(Key::Space));
  EXPECT_FALSE(input.key(Key::Space));
  frame();
  EXPECT_FALSE(input.keyUp(Key::Space));
}

TEST_F(InputTest, APressAndReleaseInOneFrameStillShowsBoth) {
  press(Key::Escape);
  release(Key::Escape);
  frame();
  // Both edges are kept although the key is already up at the end of the frame. Reading only the
  // final state would lose a quick tap.
  EXPECT_TRUE(input.keyDown(Key::Escape));
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.keyUp(Key::Escape));
  EXPECT_FALSE(input.key(Key::Escape));
}

TEST_F(InputTest, EventsWaitForTheNextFrame) {
  press(Key::Enter);
  // Nothing has been stepped yet, so the press is still in the queue.
  EXPECT_FALSE(input.key(Key::Enter));
  frame();
  EXPECT_TRUE(input.key(Key::Enter));
}

TEST_F(InputTest, NamedAxesFromKeys) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Up}, 0, 1},
      {{Key::S}, 0, -1},
      {{Key::Left, Key::Right}, 0, 0},       // both ways cancel
      {{Key::D, Key::Right, Key::W}, 1, 1},  // two keys one way still read 1
  };
  for (const auto& c : cases) {
    for (Key k : c.held) press(k);
    frame();
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), c.horizontal) << c.held.size() << " keys";
    EXPECT_FLOAT_EQ(input.axis("Vertical"), c.vertical) << c.held.size() << " keys";
    // Keys stay held until released, so each case has to clear its own before the next one starts.
    for (Key k : c.held) release(k);
    frame();
  }
}

TEST_F(InputTest, OnScreenSourcesFeedTheSameAxesAndAddToKeys) {
  // The two ints are never read; their addresses tell one source from another.
  int stick = 0, pedal = 0;
  input.setAxisSource("Horizontal", &stick, -0.5f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
  input.setAxisSource("Horizontal", &pedal, -1);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1);  // clamped
  press(Key::Right);
  frame();
  // The sum is clamped only at the end: -0.5 - 1 + 1 = -0.5. Clamping the sources first would give
  // -1 + 1 = 0.
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
  // Without the sources, only the held key remains.
  input.clearSource(&stick);
  input.clearSource(&pedal);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
}

TEST_F(InputTest, NamedButtonsFromKeysAndOnScreenSources) {
  int pad = 0;
  input.bindButton("Brake", Key::Space);
  input.setButtonSource("Accelerate", &pad, true);
  // No frame has passed, yet the edge is already there; the next frame clears it and leaves the
  // button held.
  EXPECT_TRUE(input.buttonDown("Accelerate"));
  EXPECT_TRUE(input.button("Accelerate"));
  frame();
  EXPECT_FALSE(input.buttonDown("Accelerate"));
  EXPECT_TRUE(input.button("Accelerate"));
  input.setButtonSource("Accelerate", &pad, false);
  EXPECT_TRUE(input.buttonUp("Accelerate"));
  EXPECT_FALSE(input.button("Accelerate"));

  press(Key::Space);
  frame();
  EXPECT_TRUE(input.buttonDown("Brake"));
  // A name that nothing was bound to reads as not pressed.
  EXPECT_FALSE(input.button("Unbound"));
}

TEST_F(InputTest, TheFirstFingerActsAsTheMouse) {
  using T = InputEvent::Type;
  input.inject(InputEvent::touch(T::TouchDown, 0, {100, 200}));
  frame();
  EXPECT_TRUE(input.mouseButtonDown(MouseButton::Left));
  EXPECT_EQ(input.pointerPosition(), (Vec2{100, 200}));
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);

  // The second finger lands far away but must not move the mouse, so the axes below come from
  // finger 0 alone.
  input.inject(InputEvent::touch(T::TouchDown, 1, {900, 500}));  // a second finger
  input.inject(InputEvent::touch(T::TouchMove, 0, {110, 180}));
  frame();
  EXPECT_EQ(input.touches().size(), 2u);
  // A pixel counts 0.1. Screen y grows downwards, so going from 200 to 180 reads as +2.
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 1.0f);  // 10 pixels right
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 2.0f);  // 20 pixels up
  ASSERT_EQ(input.pointerChanges().size(), 2u);
  // Changes keep the order in which they were injected: the second finger's press, then the first
  // one's move.
  EXPECT_EQ(input.pointerChanges()[0].kind, PointerChange::Kind::Down);
  EXPECT_EQ(input.pointerChanges()[0].pointer, 1);

  input.inject(InputEvent::touch(T::TouchUp, 0, {110, 180}));
  frame();
  EXPECT_TRUE(input.mouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(input.mouseButton(MouseButton::Left));
  frame();
  // The lifted finger has left the list, and the second one stays without taking over the mouse's
  // movement.
  EXPECT_EQ(input.touches().size(), 1u);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0);
}

TEST_F(InputTest, ScrollWheelReadsATenthANotch) {
  input.inject(InputEvent::scroll({0, 2}));
  frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), 0.2f);
  // The wheel has no position to hold, so its value lasts a single frame.
  frame();
  EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, GamepadSticksHaveADeadZoneAndComeAndGo) {
  InputEvent added;
  added.type = InputEvent::Type::GamepadAdded;
  added.id = 7;
  input.inject(added);
  // Sends a move from the same pad, id 7; events are matched to a pad by that id.
  auto axis = [&](GamepadAxis a, float v) {
    InputEvent e;
    e.type = InputEvent::Type::GamepadAxisMoved;
    e.id = 7;
    e.gamepadAxis = a;
    e.value = v;
    input.inject(e);
  };
  axis(GamepadAxis::LeftX, 0.1f);
  axis(GamepadAxis::LeftY, -1);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);  // stick pushed away: y negative
  axis(GamepadAxis::LeftX, 0.575f);
  frame();
  // This fits a dead zone of 0.15 with the rest stretched over the full range: (0.575 - 0.15) /
  // 0.85 = 0.5. Values therefore grow from 0 at the edge of the zone instead of jumping.
  EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-5);

  InputEvent removed = added;
  // The stick was left at -1, so without dropping the pad's state the vertical axis would stay at
  // 1 for good.
  removed.type = InputEvent::Type::GamepadRemoved;
  input.inject(removed);
  frame();
  EXPECT_TRUE(input.gamepads().empty());
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
}

TEST(KeyNames, ConsoleNamesMapToKeys) {
  const std::pair<const char*, Key> names[] = {
      {"escape", Key::Escape}, {"enter", Key::Enter}, {"space", Key::Space},
      {"up", Key::Up},         {"down", Key::Down},   {"left", Key::Left},
      {"right", Key::Right},   {"shift", Key::Shift}, {"w", Key::W},
      {"Q", Key::Q},           {"7", Key::Digit7},    {"f11", Key::F11},
      {"f13", Key::Unknown},   {"", Key::Unknown},    {"escap", Key::Unknown},
  };
  for (const auto& [name, key] : names) {
    EXPECT_EQ(keyFromName(name), key) << name;
    // Names that match nothing all give Unknown, so there is no single name to go back to.
    if (key != Key::Unknown) {
      EXPECT_EQ(keyFromName(keyName(key)), key) << name;
    }
  }
}

}  // namespace
}  // namespace dv
