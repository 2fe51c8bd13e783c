/*
 * Opens the level buttons reached by the saved progress, once, on the first frame.
 */
#include "game/frontend/main_menu_canvas.h"

#include "engine/core/scene_object.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/pref_keys.h"
#include "game/core/scene_actions.h"
#include "game/level/game_manager.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<MainMenuCanvas>("MainMenuCanvas");
  return true;
}();
}  // namespace

void MainMenuCanvas::onFirstFrame() {
  // Without a saved "levelAt", the current level index stands in for it.
  int levelAt = prefs().getInt(keys::levelAt, GameManager::currentLevel);
  // With levelAt 3, entries 0, 1 and 2 open; 0 or less opens none. LockedImage may be shorter than
  // lvlButtons.
  for (size_t i = 0; i < lvlButtons.size() && static_cast<int>(i) < levelAt; ++i) {
    if (lvlButtons[i]) lvlButtons[i]->setInteractable(true);
    if (i < LockedImage.size()) hide(LockedImage[i]);
  }
}

void MainMenuCanvas::CustumUnlockLevel(int index) {
  keys::raiseLevelAt(prefs(), index);
}

void MainMenuCanvas::inspect(Inspector& in) {
  in.field("lvlButtons", lvlButtons);
  in.field("LockedImage", LockedImage);
}

}  // namespace dv::game
