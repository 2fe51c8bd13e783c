/*
 * Starts one endless punch tween, a quarter of the starting scale strong.
 */
#include "game/setpieces/pulse_scale.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"

namespace dv::game {

void PulseScale::onFirstFrame() {
  Vec3 s = transform().localScale();
  tweenPunchScale(object(), s * 0.25f, 2, 2, 0.75f).setLoops(-1);
}

}  // namespace dv::game
