/*
 * Checks how handlers bound under a text name are matched, counted and run, first on bare
 * HandlerBindings lists and then through the UI. The same name rules serve both: a UI system asked
 * for a handler returns the objects whose button or pointer listeners are bound to it and can
 * react at present.
 */
#include "engine/ui/handler_bindings.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listeners.h"
#include "tests/ui/ui_fixture.h"

namespace dv {
namespace {

TEST(HandlerBindings, AHandlerWithoutAnArgumentAnswersBareOrWithBrackets) {
  // Empty brackets and no brackets mean the same on either side. An argument must match exactly,
  // and neither a prefix nor a different letter case is enough.
  const struct {
    const char* bound;
    const char* asked;
    bool found;
  } cases[] = {
      {"CancelMoreGames()", "CancelMoreGames", true},
      {"CancelMoreGames()", "CancelMoreGames()", true},
      {"MoreGamesClicked", "MoreGamesClicked()", true},
      {"LevelSelected(3)", "LevelSelected(3)", true},
      {"LevelSelected(3)", "LevelSelected", false},
      {"LevelSelected(3)", "LevelSelected(4)", false},
      {"SoundSet(false)", "SoundSet()", false},
      {"Menu", "MenuButton", false},
      {"Menu", "menu", false},
  };
  for (const auto& c : cases) {
    HandlerBindings<> b;
    b.add(c.bound, [] {});
    EXPECT_EQ(b.has(c.asked), c.found) << c.bound << " asked as " << c.asked;
  }
}

TEST(HandlerBindings, RunsAreCountedByHandlerName) {
  HandlerBindings<int> b;
  int sum = 0;
  b.add("Add()", [&](int v) { sum += v; });
  b.add("Log", [](int) {});
  b.add("Add", [&](int v) { sum += 10 * v; });
  // Counts are kept by name outside any one list and may already hold earlier runs, so the test
  // compares differences.
  long adds = handlerRuns("Add"), logs = handlerRuns("Log()");
  b.run(2);
  b.run(1);
  // Both Add bindings run for each value: 2 + 20 for the first run and 1 + 10 for the second.
  EXPECT_EQ(sum, 33);
  EXPECT_EQ(handlerRuns("Add()") - adds, 4);  // two bindings, two runs each
  EXPECT_EQ(handlerRuns("Log") - logs, 2);
  EXPECT_EQ(handlerRuns("NeverBound"), 0);
}

TEST(HandlerBindings, AHandlerThatClearsTheListStillLetsTheRunFinish) {
  HandlerBindings<> b;
  int second = 0;
  // The list is emptied while it is being run. The second handler must still be called, and the
  // list must be empty afterwards.
  b.add("First", [&] { b.clear(); });
  b.add("Second", [&] { ++second; });
  b.run();
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(b.empty());
}

class BoundElements : public UiTest {};

TEST_F(BoundElements, ButtonsAndPressBindingsAreFoundByTheHandlersName) {
  Button& options = ui::button(*hud, "OptionsButton", Layout::at({1, 1}, {0, 0}, {120, 120}),
                               ui_style::kCancel, "GameOptions", [] {});
  // This object now has two bindings, the button's own and a press listener, and is found under
  // either name.
  options.object().addBehaviour<PointerListeners>().onDown("PointerDown()",
                                                           [](const PointerEvent&) {});
  SceneObject& brake =
      ui::image(*hud, "Brake", Layout::at({1, 0}, {0, 0}, {200, 200}), {1, 1, 1}).object();
  brake.addBehaviour<PointerListeners>().onUp("PointerUp()", [](const PointerEvent&) {});
  Button& locked = ui::button(*hud, "Level2", Layout::at({0, 0}, {0, 0}, {200, 200}),
                              ui_style::kCancel, "LevelSelected(1)", [] {});
  locked.setInteractable(false);

  EXPECT_EQ(ui.boundTo("PointerDown"), (std::vector<SceneObject*>{&options.object()}));
  EXPECT_EQ(ui.boundTo("PointerUp"), (std::vector<SceneObject*>{&brake}));
  EXPECT_EQ(ui.boundTo("GameOptions()"), (std::vector<SceneObject*>{&options.object()}));
  // Switched off, the pause button still counts: its press switches it on. A locked card
  // that nothing switches on does not.
  options.setInteractable(false);
  EXPECT_EQ(ui.boundTo("GameOptions"), (std::vector<SceneObject*>{&options.object()}));
  EXPECT_TRUE(ui.boundTo("LevelSelected(1)").empty());
  // A hidden object is not returned, even though its binding is still there.
  brake.setActive(false);
  EXPECT_TRUE(ui.boundTo("PointerUp").empty());
}

}  // namespace
}  // namespace dv
