/*
 * Runs two timed camera cuts that differ only in their delay. Each behaviour starts its sequence
 * on the first frame, waits in game time and hands its two cameras to the shared cut.
 */
#include "game/setpieces/camera_cut.h"

#include "engine/core/scene_object.h"
#include "game/core/scene_actions.h"

namespace dv::game {

namespace {
const bool registered = [] {
  auto& r = InspectorRegistry::global();
  r.registerType<Cutscript>("Cutscript");
  r.registerType<LASTSCRIPT>("LASTSCRIPT");
  return true;
}();

void cut(SceneObject* from, SceneObject* to) {
  // The new camera is shown before the old one is hidden, so there is no moment between with both
  // off.
  show(to);
  hide(from);
}
}  // namespace

Sequence Cutscript::Startkro() {
  co_await waitGame(2.5);
  cut(cam1, cam2);
}

void Cutscript::inspect(Inspector& in) {
  in.field("cam1", cam1);
  in.field("cam2", cam2);
}

Sequence LASTSCRIPT::CamON() {
  co_await waitGame(1.5);
  cut(cam1, cam2);
}

void LASTSCRIPT::inspect(Inspector& in) {
  in.field("cam1", cam1);
  in.field("cam2", cam2);
}

}  // namespace dv::game
