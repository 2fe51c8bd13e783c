/*
 * Hands hand-built SDL events to deliverSdlEvent and checks what Input, or a behaviour listening
 * for pauses, makes of them. Each test gets a fresh world, delivers its events and then steps a
 * frame before reading Input, since a reading such as the tilt shows only after that step. The
 * pause test steps no frame: the listener has recorded its calls by the time delivery returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/render/screen.h"

namespace dv {
namespace {

class PauseRecorder : public Behaviour {
 public:
  void onAppPaused(bool paused) override { seen.push_back(paused); }
  std::vector<bool> seen;
};

// SDL events as the display's pump hands them over (no window: built by hand).
class SdlEvents : public ::testing::Test {
 protected:
  SdlEvents() : input(world.service<Input>()) {}
  void frame() { world.step(1.0f / 60); }
  void deliver(const SDL_Event& e) { deliverSdlEvent(world, e); }
  SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
  }
  SDL_Event fingerEvent(Uint32 type, SDL_FingerID f, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = f;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  World world;
  // Bound from world in the constructor, so it must stay declared after it.
  Input& input;
};

TEST_F(SdlEvents, KeysArriveByTheirMeaningAndTheSystemBackIsEscape) {
  deliver(key(SDL_KEYDOWN, SDLK_AC_BACK));
  deliver(key(SDL_KEYDOWN, SDLK_w));
  deliver(key(SDL_KEYDOWN, SDLK_RSHIFT));
  frame();
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.key(Key::W));
  EXPECT_TRUE(input.key(Key::Shift));
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
}

TEST_F(SdlEvents, FingersArriveInScreenPixelsWithSmallIds) {
  Screen::width = 2000;
  Screen::height = 1000;
  deliver(fingerEvent(SDL_FINGERDOWN, 987654321, 0.25f, 0.5f));
  deliver(fingerEvent(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  frame();
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  // SDL gives finger positions as fractions of the window: 0.25 of 2000 and 0.5 of 1000 make (500,
  // 500).
  EXPECT_EQ(input.touches()[0].position, (Vec2{500, 500}));
  EXPECT_EQ(input.touches()[1].id, 1);
  deliver(fingerEvent(SDL_FINGERUP, 987654321, 0.25f, 0.5f));
  deliver(fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.1f));  // takes the freed id
  frame();
  EXPECT_EQ(input.pointerChanges().back().pointer, 0);
  EXPECT_EQ(input.pointerChanges().back().position, (Vec2{1000, 100}));
  // The screen's size is static and outlives this test's world, so it is set again for the tests
  // that follow.
  Screen::width = 1280;
  Screen::height = 720;
}

TEST_F(SdlEvents, AnAccelerometersReadingArrivesAsTheScreensRoll) {
  // Turned 20 degrees clockwise from upright: gravity's up leans to the device's left. A
  // display that does not tell its orientation counts as upright.
  SDL_Event e{};
  e.type = SDL_SENSORUPDATE;
  e.sensor.data[0] = -SDL_STANDARD_GRAVITY * std::sin(20 * kDeg2Rad);
  e.sensor.data[1] = SDL_STANDARD_GRAVITY * std::cos(20 * kDeg2Rad);
  deliver(e);
  EXPECT_FALSE(input.tilt());  // applied at the next frame
  frame();
  ASSERT_TRUE(input.tilt());
  EXPECT_NEAR(*input.tilt(), 20, 0.01f);
}

TEST_F(SdlEvents, MouseCopiesOfFingersAreIgnored) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL marks the mouse events it makes up from touches with this id. The finger arrives as an
  // event of its own, so taking both would count one press twice.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  deliver(e);
  frame();
  EXPECT_FALSE(input.mouseButton(MouseButton::Left));
  // The same event from a real mouse now counts, so the id alone made the difference.
  e.button.which = 0;
  deliver(e);
  frame();
  EXPECT_TRUE(input.mouseButtonDown(MouseButton::Left));
}

TEST_F(SdlEvents, MinimiseAndFocusPauseAndResumeTheApp) {
  auto& rec = world.createObject("Listener").addBehaviour<PauseRecorder>();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  for (Uint8 w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                  SDL_WINDOWEVENT_FOCUS_GAINED}) {
    e.window.event = w;
    deliver(e);
  }
  // Four events make two calls: minimising an app that has already lost focus does not pause it
  // again, and restoring and regaining focus resume it once between them.
  EXPECT_EQ(rec.seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace dv
