#include "game/frontend/fade_scenes.h"

#include "engine/core/scene_object.h"
#include "engine/tween/animator.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<Fade_Scenes>("Fade_Scenes");
  return true;
}();
}  // namespace

void Fade_Scenes::onCreate() {
  animator = object().get<Animator>();
}

void Fade_Scenes::LoadLevel() {
  if (animator) animator->setEnabled(true);
  startSequence(DelayLoadLevel(0));
}

// What follows the transition is the scene's own; the index is not used.
Sequence Fade_Scenes::DelayLoadLevel([[maybe_unused]] int index) {
  co_await waitGame(transitionDelayTime);
}

void Fade_Scenes::inspect(Inspector& in) {
  in.field("animator", animator);
  in.field("transitionDelayTime", transitionDelayTime);
}

}  // namespace dv::game
