/*
 * Moves its own object over the body each frame, following in x and z while keeping its own
 * height. An active vehicle 0 wins over Characterl; with neither active, or no GameManager, the
 * last view stays.
 */
#include "game/level/minimap_frame.h"

#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace dv::game {

void Minimap::afterFrame() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  SceneObject* body = nullptr;
  if (!gm->Vehicles.empty() && gm->Vehicles[0] && gm->Vehicles[0]->activeSelf())
    body = gm->Vehicles[0];
  else if (gm->Characterl && gm->Characterl->activeSelf())
    body = gm->Characterl;
  if (!body) return;
  Vec3 b = body->transform().position();
  transform().setPosition({b.x, transform().position().y, b.z});
  transform().setRotation(Quat::euler(90, body->transform().eulerAngles().y, 0));
}

}  // namespace dv::game
