/*
 * Checks which level buttons the menu canvas opens for a given progress. The canvas applies the
 * progress during the single frame that start() runs, so a test sets the saved value or the
 * current level before calling it. Progress saved afterwards shows only after another start().
 */
#include <gtest/gtest.h>

#include "game/core/pref_keys.h"
#include "game/frontend/main_menu_canvas.h"
#include "tests/game/frontend/frontend_fixture.h"

namespace dv::game {
namespace {

struct MainMenuCanvasTest : FrontendTest {
  MainMenuCanvas* canvas = nullptr;

  // Nine locked buttons, as the menu lays them out.
  void start() {
    world.build([&] {
      SceneObject& root = object("Canvas");
      canvas = &root.addBehaviour<MainMenuCanvas>();
      for (int i = 0; i < 9; ++i) {
        SceneObject& b = buttonObject("Level" + std::to_string(i + 2), &root);
        // Built locked, so an open button is one the canvas opened.
        b.get<Button>()->setInteractable(false);
        canvas->lvlButtons.push_back(b.get<Button>());
        canvas->LockedImage.push_back(&object("Lock", &b));
      }
    });
    frames(1);
  }
  // The index of the first locked button equals the number of open ones before it, or 9 if none is
  // locked. Lock images are compared on the way, but nothing after the first locked button is
  // looked at.
  int firstLocked() const {
    for (size_t i = 0; i < canvas->lvlButtons.size(); ++i)
      if (!canvas->lvlButtons[i]->interactable()) {
        EXPECT_TRUE(canvas->LockedImage[i]->activeSelf());
        return static_cast<int>(i);
      } else {
        EXPECT_FALSE(canvas->LockedImage[i]->activeSelf());
      }
    return static_cast<int>(canvas->lvlButtons.size());
  }
};

TEST_F(MainMenuCanvasTest, ProgressOpensTheButtonsBelowIt) {
  saved().setInt(keys::levelAt, 3);
  start();
  EXPECT_EQ(firstLocked(), 3);
  for (size_t i = 3; i < canvas->lvlButtons.size(); ++i)
    EXPECT_FALSE(canvas->lvlButtons[i]->interactable());
}

TEST_F(MainMenuCanvasTest, WithoutSavedProgressTheCurrentLevelCounts) {
  GameManager::currentLevel = 2;
  start();
  EXPECT_EQ(firstLocked(), 2);
}

TEST_F(MainMenuCanvasTest, FreshInstallOpensNothingAndProgressBeyondTheListOpensAll) {
  start();
  EXPECT_EQ(firstLocked(), 0);
  saved().setInt(keys::levelAt, 40);
  // Builds a second canvas in the same world and points the fixture at it, so the next check reads
  // the new buttons.
  start();
  EXPECT_EQ(firstLocked(), 9);
}

TEST_F(MainMenuCanvasTest, UnlockOnlyRaisesProgress) {
  start();
  saved().setInt(keys::levelAt, 5);
  canvas->CustumUnlockLevel(2);
  EXPECT_EQ(saved().getInt(keys::levelAt), 5);
  canvas->CustumUnlockLevel(7);
  EXPECT_EQ(saved().getInt(keys::levelAt), 7);
  EXPECT_EQ(firstLocked(), 0);  // seen at the next menu start, not now
}

}  // namespace
}  // namespace dv::game
