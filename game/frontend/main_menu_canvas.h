#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv {
class Button;
}

namespace dv::game {

// Unlocks the menu's level buttons from the saved progress when the menu starts: entry i of
// lvlButtons opens once "levelAt" is above i.
class MainMenuCanvas : public Behaviour {
 public:
  std::vector<Button*> lvlButtons;
  // The lock overlay of each entry of lvlButtons.
  std::vector<SceneObject*> LockedImage;

  void onFirstFrame() override;
  void inspect(Inspector& in) override;

  // Raises the saved "levelAt" to index; never lowers it. Seen at the next menu start.
  void CustumUnlockLevel(int index);
};

}  // namespace dv::game
