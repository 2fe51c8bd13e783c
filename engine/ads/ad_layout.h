#pragma once

#include "engine/ads/ad_types.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace dv {

// Ad views are measured in screen-independent units: one unit is 1/360 of the screen's
// shorter side, which is what a phone held in landscape is tall in density-independent
// pixels. A banner therefore covers the same share of every screen.
constexpr Vec2 kBannerUnits{320, 50};
constexpr Vec2 kMRecUnits{300, 250};

float adUnitPixels(int screenWidth, int screenHeight);
// The pixel rect of a view of `sizeUnits` at an anchor, flush with the screen's edges.
Rect anchoredRect(ScreenAnchor anchor, Vec2 sizeUnits, int screenWidth, int screenHeight);

}  // namespace dv
