/*
 * Switches on a level's task prompt on the first frame; other levels, a missing manager or an
 * unset prompt leave everything as it was.
 */
#include "game/setpieces/fill_level1.h"

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace dv::game {

void FillLevel1::onFirstFrame() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (GameManager::currentLevel == 0 && gm->FillMilk) gm->FillMilk->setActive(true);
  if (GameManager::currentLevel == 1 && gm->UnloadImg) gm->UnloadImg->setActive(true);
}

}  // namespace dv::game
