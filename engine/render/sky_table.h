#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace dv {

// What the sky looks like: its gradient and the sun's disc and glow. Colours are linear.
struct SkyLook {
  Vec3 top, horizon, below;  // straight up, at the horizon, and under it
  Vec3 sunColor;             // times intensity; black for no sun
  bool operator==(const SkyLook&) const = default;
};

// The sky's sRGB colour (0..1) in a direction `height` up (its y, -1..1) and `towardsSun` (the
// cosine of its angle from the sun).
Vec3 skyColor(const SkyLook& look, float height, float towardsSun);

// The sky drawn from a table: each pixel looks its colour up by height and by nearness to the
// sun, instead of working the curves out. Columns run over the height, -1 to 1; rows over
// (1 - towardsSun) to the power 1/4, 0 at the sun to 1 a right angle or more away, which
// gives the small disc most of the rows.
constexpr int kSkyTableWidth = 256;
constexpr int kSkyTableHeight = 64;
// RGBA bytes, row 0 first.
std::vector<uint8_t> skyTable(const SkyLook& look);

}  // namespace dv
