/*
 * Sends command lines to the console over a small HUD and checks both the printed reply and the
 * effect on UI, input and platform. The UI commands find elements by handler or object name, feed
 * in pointer or key input, and step the world through the fixture's runFrame at 1/60 s a frame. A
 * quiet success comes back as an empty string and a failure as an error line. The platform is
 * shared state, so the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/console.h"
#include "app/console_platform.h"
#include "app/console_ui.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listeners.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace dv {
namespace {

// Tells an edge from a level: a key held for three frames adds one to presses but three to
// framesHeld.
class BackKeyWatcher : public Behaviour {
 public:
  void onFrame() override {
    Input& in = world().service<Input>();
    if (in.backPressed()) ++presses;
    if (in.key(Key::Escape)) ++framesHeld;
  }
  int presses = 0, framesHeld = 0;
};

// The console driving a tiny menu: a title, a play button, and a settings button that a
// modal's backdrop covers.
class ConsoleInput : public UiTest, public ConsoleHost {
 protected:
  ConsoleInput() : console(*this, out) {
    addUiCommands(console);
    addPlatformPaths(console);
    platform().reset();
    ui::text(*hud, "Title", Layout::at({0.5f, 1}, {0, -120}, {1000, 120}), "Dairy Valley", 64);
    ui::image(*hud, "LoadingBar", Layout::at({0.5f, 0}, {0, 60}, {800, 30}), ui_style::kCoins);
    play = &ui::button(*hud, "PlayButton", Layout::at({0.5f, 0.5f}, {0, 0}, {300, 110}),
                       ui_style::kConfirm, "LevelSelected(3)", [this] { ++plays; });
    ui::button(*hud, "SettingsButton", Layout::at({0.5f, 0.5f}, {600, 0}, {200, 110}),
               ui_style::kCancel, "Settings()", [this] { ++settings; });
    // Made after the buttons so that it lies above them once a test switches it on.
    SceneObject& modal = ui::group(*hud, "RatePanel", Layout::fill());
    ui::backdrop(modal);
    ui::panel(modal, "Panel", Layout::at({0.5f, 0.5f}, {0, 300}, {600, 200}));
    modal.setActive(false);
  }
  ~ConsoleInput() override { platform().reset(); }

  // Hides the UiTest member of the same name, which is why the code here writes UiTest::world to
  // reach the object.
  World& world() override { return UiTest::world; }
  void runFrame() override { UiTest::world.step(1.0f / 60); }

  // Empties the stream first, so the result is the output of this one command.
  std::string run(const std::string& line) {
    out.str("");
    console.execute(line);
    return out.str();
  }

  // Declared before the console, which writes to it: members are destroyed in reverse order, so
  // the stream outlives its user.
  std::ostringstream out;
  Console console;
  Button* play = nullptr;
  int plays = 0, settings = 0;
};

TEST_F(ConsoleInput, ClickTapsTheButtonBoundToTheHandler) {
  int64_t before = Time::frameCount;
  EXPECT_EQ(run("click LevelSelected(3)"), "");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(Time::frameCount - before, 2);  // press, then release on the next frame
}

// An unknown handler, a switched-off button and a hidden object give the same error. The
// switched-off button counts as absent because nothing on it listens for the press; with a press
// listener it would be tapped.
TEST_F(ConsoleInput, ClickWithoutAShownInteractableButtonIsAnError) {
  EXPECT_EQ(run("click LevelSelected(4)"), "error: no button for LevelSelected(4)\n");
  play->setInteractable(false);
  EXPECT_EQ(run("click LevelSelected(3)"), "error: no button for LevelSelected(3)\n");
  play->setInteractable(true);
  play->object().setActive(false);
  EXPECT_EQ(run("click LevelSelected(3)"), "error: no button for LevelSelected(3)\n");
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(run("click"), "error: usage: click HANDLER\n");
}

// Matching covers pointer bindings as well as buttons. Whichever binding is named, the click is a
// whole tap, so the two commands on the pedal give two downs and two ups.
TEST_F(ConsoleInput, ClickFindsAHandlerWithoutAnArgumentBareOrWithBrackets) {
  EXPECT_EQ(run("click Settings"), "");
  EXPECT_EQ(run("click Settings()"), "");
  EXPECT_EQ(settings, 2);
  auto& brake = ui::image(*hud, "Brake", Layout::at({1, 0}, {0, 0}, {200, 200}), {1, 1, 1});
  auto& pedal = brake.object().addBehaviour<PointerListeners>();
  int downs = 0, ups = 0;
  pedal.onDown("PointerDown()", [&](const PointerEvent&) { ++downs; });
  pedal.onUp("PointerUp()", [&](const PointerEvent&) { ++ups; });
  EXPECT_EQ(run("click PointerDown"), "");
  EXPECT_EQ(run("click PointerUp()"), "");
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

// A press listener makes a switched-off button worth tapping, since the press may enable it. If
// the button stays off, the tap is still made but reported as having no effect.
TEST_F(ConsoleInput, ClickOnASwitchedOffButtonWorksOnlyWhenItsPressSwitchesItOn) {
  auto& presses = play->object().addBehaviour<PointerListeners>();
  bool switchesOn = true;
  presses.onDown("PointerDown()", [&](const PointerEvent&) {
    if (switchesOn) play->setInteractable(true);
  });
  play->setInteractable(false);
  EXPECT_EQ(run("click LevelSelected(3)"), "");
  EXPECT_EQ(plays, 1);
  play->setInteractable(false);
  switchesOn = false;
  EXPECT_EQ(run("click LevelSelected(3)"), "error: tap on LevelSelected(3) had no effect\n");
  EXPECT_EQ(plays, 1);
}

// The button is 110 high and centred on a 1080-high screen, y upwards. At -1000 it spans -515 to
// -405, wholly below the screen; at -520 it spans -35 to 75, with its centre at 20 still in view.
TEST_F(ConsoleInput, AButtonOffTheScreenIsNotThereToClick) {
  play->object().get<LayoutRect>()->setAnchoredPosition({0, -1000});
  EXPECT_EQ(run("click LevelSelected(3)"), "error: no button for LevelSelected(3)\n");
  play->object().get<LayoutRect>()->setAnchoredPosition({0, -520});  // its top edge shows
  EXPECT_EQ(run("click LevelSelected(3)"), "");
  EXPECT_EQ(plays, 1);
}

// The button is found, since it is shown and interactable; that it is covered comes out when the
// tap lands elsewhere.
TEST_F(ConsoleInput, AClickOnACoveredButtonSaysWhatTookTheTap) {
  hud->findChild("RatePanel")->setActive(true);
  EXPECT_EQ(run("click Settings()"), "error: tap on Settings() hit Backdrop\n");
  EXPECT_EQ(settings, 0);
}

// The finger is state kept between commands: it must come up before it can press again, and the
// click waits for that release.
TEST_F(ConsoleInput, TouchHoldsTheFingerOnAButtonAcrossFramesUntilItIsLifted) {
  EXPECT_EQ(run("touch down LevelSelected(3)"), "");
  EXPECT_EQ(run("frames 30"), "");
  EXPECT_TRUE(play->pressed());
  EXPECT_EQ(plays, 0);
  EXPECT_EQ(run("touch down Settings()"), "error: the console's finger is down already\n");
  EXPECT_EQ(run("touch up"), "");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(run("touch up"), "error: the console's finger is not down\n");
  // Lifted after sliding to another point: no click.
  run("touch down LevelSelected(3)");
  EXPECT_EQ(run("touch up 0.05 0.05"), "");
  EXPECT_FALSE(play->pressed());
  EXPECT_EQ(plays, 1);
  // Held on a covered button, the finger rests on what covers it.
  hud->findChild("RatePanel")->setActive(true);
  // The error says where the finger landed but leaves it down, so the next command has to lift it.
  EXPECT_EQ(run("touch down Settings()"), "error: touch on Settings() hit Backdrop\n");
  EXPECT_EQ(run("touch up"), "");
  EXPECT_EQ(settings, 0);
  const std::string usage = "error: usage: touch down HANDLER, touch up [X Y]\n";
  // The finger is up here, yet a malformed touch up gets the usage message: arguments are checked
  // before the finger's state.
  for (const char* line : {"touch", "touch down", "touch up 0.5", "touch up left 0.5", "touch tap"})
    EXPECT_EQ(run(line), usage) << line;
  EXPECT_EQ(run("touch down Missing()"), "error: no button for Missing()\n");
}

TEST_F(ConsoleInput, AButtonsScreenPointIsWhereATapPressesIt) {
  EXPECT_EQ(run("print button.LevelSelected(3).screen"),
            "button.LevelSelected(3).screen = (0.5, 0.5, 0)\n");
  // Right of the centre, by the canvas's own scale: the point printed is where a tap lands.
  std::string point = run("print object.SettingsButton.screen");
  EXPECT_EQ(run("print button.Settings().screen"),
            "button.Settings().screen" + point.substr(point.find(" = ")));
  float x = 0, y = 0;
  // Reads the printed fractions back so that the tap uses the console's own output. At a canvas
  // scale of 1, x is (960 + 600) / 1920 = 0.8125.
  ASSERT_EQ(std::sscanf(point.c_str(), "object.SettingsButton.screen = (%f, %f", &x, &y), 2)
      << point;
  EXPECT_GT(x, 0.6f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  EXPECT_EQ(run("tap " + std::to_string(x) + " " + std::to_string(y)), "");
  EXPECT_EQ(settings, 1);
  EXPECT_EQ(plays, 0);

  EXPECT_EQ(run("print button.Missing().screen"), "error: no button for Missing()\n");
  UiTest::world.createObject("NotOnScreen");
  EXPECT_EQ(run("print object.NotOnScreen.screen"), "error: no property screen\n");
}

// Unlike click, tap names no target, so landing on open screen is not an error.
TEST_F(ConsoleInput, TapPressesAPointGivenAsFractionsOfTheScreen) {
  EXPECT_EQ(run("tap 0.5 0.5"), "");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(run("tap 0.02 0.02"), "");
  EXPECT_EQ(plays, 1);
  EXPECT_EQ(run("tap half 0.5"), "error: usage: tap X Y (fractions of the screen)\n");
}

// At 60 frames a second, 0.5 s makes 30 moves; a frame each for press and release makes 32. In x
// the pointer covers 0.2 * 1920 = 384 pixels, in y 108 pixels up the screen, hence negative. The
// path stays inside the 600 by 300 area at the bottom left.
TEST_F(ConsoleInput, DragMovesThePointerOverTheGivenTime) {
  auto& area = ui::image(*hud, "Orbit", Layout::at({0, 0}, {0, 0}, {600, 300}), {1, 1, 1, 0});
  auto& l = area.object().addBehaviour<PointerListeners>();
  Vec2 moved;
  int drags = 0;
  l.onDrag("OnDrag", [&](const PointerEvent& e) {
    moved += e.delta;
    ++drags;
  });
  int64_t before = Time::frameCount;
  EXPECT_EQ(run("drag 0.05 0.9 0.25 0.8 0.5"), "");
  EXPECT_EQ(drags, 30);
  EXPECT_NEAR(moved.x, 0.2f * 1920, 0.01);
  EXPECT_NEAR(moved.y, -0.1f * 1080, 0.01);
  EXPECT_EQ(Time::frameCount - before, 32);
  EXPECT_EQ(run("drag 0 0 1"), "error: usage: drag X1 Y1 X2 Y2 SECONDS\n");
}

// Key down and key up run no frame themselves, so the test steps the world: three held frames on
// top of the tap's one make 4.
TEST_F(ConsoleInput, KeyTapIsDownForOneFrame) {
  auto& watcher = UiTest::world.createObject("Watcher").addBehaviour<BackKeyWatcher>();
  EXPECT_EQ(run("key tap escape"), "");
  EXPECT_EQ(watcher.presses, 1);
  EXPECT_EQ(watcher.framesHeld, 1);
  run("key down escape");
  console.runFrames(3);
  run("key up escape");
  console.runFrames(1);
  EXPECT_EQ(watcher.presses, 2);
  EXPECT_EQ(watcher.framesHeld, 4);
  EXPECT_EQ(run("key tap hyperspace"), "error: unknown key hyperspace\n");
  EXPECT_EQ(run("key press a"), "error: usage: key down|up|tap KEY\n");
}

TEST_F(ConsoleInput, NetLinksAndHapticsAreReadable) {
  EXPECT_EQ(run("net carrier"), "");
  EXPECT_EQ(platform().networkReach(), NetworkReach::Carrier);
  EXPECT_EQ(run("net wifi"), "error: usage: net none|carrier|lan\n");
  EXPECT_EQ(run("print url.count"), "url.count = 0\n");
  platform().openLink("https://play.google.com/store/apps/details?id=com.dairyvalley.farm");
  platform().vibrate();
  EXPECT_EQ(run("print url.count"), "url.count = 1\n");
  EXPECT_EQ(run("print url.last"),
            "url.last = \"https://play.google.com/store/apps/details?id=com.dairyvalley.farm\"\n");
  EXPECT_EQ(run("print haptics.count"), "haptics.count = 1\n");
  EXPECT_EQ(run("print url.first"), "error: no path url.first\n");
}

// A browser that has not granted the page persistence may evict its saves: the console says so.
TEST_F(ConsoleInput, StoragePersistenceIsReadable) {
  struct Browser : PlatformBackend {
    NetworkReach networkReach() override { return NetworkReach::LocalNetwork; }
    bool openLink(const std::string&) override { return true; }
    void vibrate() override {}
    void keepScreenAwake(bool) override {}
    bool storagePersistent() override { return granted; }
    bool granted = false;
  } browser;
  EXPECT_EQ(run("print storage.persistent"), "storage.persistent = true\n");
  platform().setBackend(&browser, false);
  EXPECT_EQ(run("print storage.persistent"), "storage.persistent = false\n");
  // The backend is asked afresh for each reading, so changing the flag is enough.
  browser.granted = true;
  EXPECT_EQ(run("expect storage.persistent == true"), "");
  EXPECT_EQ(run("print storage.evicted"), "error: no path storage.evicted\n");
  // The backend is a local that dies with this body, before the fixture's destructor runs, so the
  // platform is reset while it still exists.
  platform().reset();
}

TEST_F(ConsoleInput, TextsImagesAndButtonsAnswerTheirFields) {
  EXPECT_EQ(run("print object.Title.text"), "object.Title.text = \"Dairy Valley\"\n");
  EXPECT_EQ(run("set object.LoadingBar.fill 1.5"), "");
  EXPECT_EQ(run("print object.LoadingBar.fill"), "object.LoadingBar.fill = 1\n");
  EXPECT_EQ(run("print object.LoadingBar.enabled"), "object.LoadingBar.enabled = true\n");
  EXPECT_EQ(run("set object.PlayButton.interactable false"), "");
  EXPECT_FALSE(play->interactable());
  EXPECT_EQ(run("expect object.PlayButton.interactable == false"), "");
}

}  // namespace
}  // namespace dv
