#pragma once

#include "engine/ads/ad_types.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace dv {

// Ad views are measured in screen-independent units: a phone held in landscape is 640x360 of
// them (its size in density-independent pixels), and a unit is the size at which 640x360
// fits inside the screen. A banner therefore covers the same share of every phone, and no
// more of a squarer tablet.
constexpr Vec2 kBannerUnits{320, 50};
constexpr Vec2 kMRecUnits{300, 250};
// The gap an ad view keeps from the screen's edges.
constexpr float kAdEdgeUnits = 6;

float adUnitPixels(int screenWidth, int screenHeight);
// The pixel rect of a view of `sizeUnits` at an anchor, `kAdEdgeUnits` in from the screen's
// edges it is anchored to and out of the screen's safe-area insets.
Rect anchoredRect(ScreenAnchor anchor, Vec2 sizeUnits, int screenWidth, int screenHeight);

}  // namespace dv
