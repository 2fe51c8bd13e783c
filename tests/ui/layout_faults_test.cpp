#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_faults.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace dv {
namespace {

// On the fixture's 1920x1080 screen a fingertip is 108 pixels; the safe area leaves out 100
// pixels at the left, as a notch would.
class LayoutFaultsTest : public UiTest {
 protected:
  std::string faults() {
    std::string all;
    for (const auto& f : layoutFaults(ui, 1920, 1080, 4, {100, 0, 1820, 1080}))
      all += (all.empty() ? "" : "; ") + f;
    return all.empty() ? "none" : all;
  }
  Button& buttonAt(const char* name, Vec2 position, Vec2 size) {
    return ui::button(*hud, name, Layout::at({0, 0}, position, size), {1, 1, 1}, name, [] {});
  }
};

TEST_F(LayoutFaultsTest, ControlsAreAFingertipWideAndHighAndClearOfTheInsets) {
  const struct {
    Vec2 position, size;
    const char* fault;
  } cases[] = {
      {{400, 400}, {108, 108}, "none"},
      {{400, 400}, {300, 100}, "HUD/Button is smaller than a fingertip"},
      {{400, 400}, {100, 300}, "HUD/Button is smaller than a fingertip"},
      {{100, 400}, {200, 120}, "none"},
      {{60, 400}, {200, 120}, "HUD/Button reaches out of the safe area"},
      {{1800, 400}, {200, 120}, "HUD/Button reaches out of the safe area"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Button& b = buttonAt("Button", c.position, c.size);
    EXPECT_EQ(faults(), c.fault);
    b.object().destroy();
    frame();
  }
}

TEST_F(LayoutFaultsTest, TextsStayOutOfTheInsets) {
  ui::text(*hud, "Label", Layout::at({0, 0}, {0, 500}, {160, 60}), "Level 1");
  EXPECT_EQ(faults(), "text \"Level 1\" reaches out of the safe area");
}

// A padlock on a card runs into its caption; a veil over the whole card does not.
TEST_F(LayoutFaultsTest, WhatIsDrawnOnATextsBoxAtAnyDepthButAVeilOverAll) {
  Image& card = ui::panel(*hud, "Card", Layout::at({0, 0}, {400, 400}, {300, 340}));
  ui::text(card.object(), "Caption", Layout::at({0.5f, 1}, {0, -30}, {260, 50}), "LEVEL");
  Image& veil = ui::panel(card.object(), "Lock", Layout::fill(), {0, 0, 0, 0.45f});
  SceneObject& padlock =
      ui::icon(veil.object(), "LockIcon", Layout::at({1, 1}, {-20, -20}, {64, 64}), Icon::Lock)
          .object();
  EXPECT_EQ(faults(), "none");
  padlock.get<LayoutRect>()->layout.position = {-110, -20};
  EXPECT_EQ(faults(), "text \"LEVEL\" runs into Lock/LockIcon");
}

// Nothing under an opaque cover of the whole screen that takes taps is seen or reached.
TEST_F(LayoutFaultsTest, NothingUnderAnOpaqueCoverOfTheWholeScreenCounts) {
  ui::text(*hud, "Label", Layout::at({0, 0}, {0, 500}, {160, 60}), "Level 1");
  const std::string under = "text \"Level 1\" reaches out of the safe area";
  Image& cover = ui::image(*hud, "Cover", Layout::fill(), {0, 0, 0, 0.6f});
  EXPECT_EQ(faults(), under);  // seen through
  cover.color.a = 1;
  EXPECT_EQ(faults(), "none");
  cover.raycastTarget = false;  // a picture over all, not a card that takes the taps
  EXPECT_EQ(faults(), under);
}

TEST_F(LayoutFaultsTest, SmallTextsAreThoseUnderTheLeastSize) {
  ui::text(*hud, "Big", Layout::at({0.5f, 0.5f}, {0, 100}, {400, 60}), "Coins", 40);
  ui::text(*hud, "Small", Layout::at({0.5f, 0.5f}, {0, -100}, {400, 60}), "Level 1", 30);
  auto small = smallTexts(ui, 36.6f);
  ASSERT_EQ(small.size(), 1u);
  EXPECT_EQ(small[0], "\"Level 1\" is 30.0 px");
}

}  // namespace
}  // namespace dv
