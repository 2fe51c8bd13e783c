/*
 * Plays a timed camera cut on the first frame: the fade and first prompt appear at 1 s, the
 * cameras swap at 2 s, and the second prompt replaces the first at 4.75 s.
 */
#include "game/setpieces/l3_cam_script.h"

#include "engine/core/scene_object.h"
#include "game/core/scene_actions.h"
#include "game/level/game_manager.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<L3CamScript>("L3CamScript");
  return true;
}();
}  // namespace

Sequence L3CamScript::CameraOn() {
  co_await waitGame(1);
  GameManager* gm = GameManager::instance;
  setShown(Fadeimg, true);
  if (gm) setShown(gm->Hotimg, true);
  co_await waitGame(1);
  setShown(Cam1, false);
  setShown(Fadeimg, false);
  setShown(Cam2, true);
  co_await waitGame(2.75);
  // Fetched again, as the manager may have changed during the waits.
  gm = GameManager::instance;
  if (gm) {
    setShown(gm->Hotimg, false);
    setShown(gm->CollImg, true);
  }
}

void L3CamScript::inspect(Inspector& in) {
  in.field("Cam1", Cam1);
  in.field("Cam2", Cam2);
  in.field("Fadeimg", Fadeimg);
}

}  // namespace dv::game
