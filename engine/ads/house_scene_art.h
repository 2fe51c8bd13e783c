#pragma once

#include "engine/ads/ad_paint.h"
#include "engine/ads/house_games.h"

namespace dv {

// A game's key art filling `area` (a rounded rect of `radius`): sky, sun, hills and its
// scene in front. `time` (seconds) moves it, as a rewarded video does; 0 is the still.
void drawGameScene(const AdPaint& paint, const Rect& area, float radius, const HouseGame& game,
                   float time);

}  // namespace dv
