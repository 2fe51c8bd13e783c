/*
 * Works out the sky's colour as a gradient over the height plus a sun term, and fills a lookup
 * table with the results. The sum is made in linear light and encoded only at the end, so the
 * table holds display values.
 */
#include "engine/render/sky_table.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
float encode(float linear) {
  return std::pow(std::clamp(linear, 0.0f, 1.0f), 1 / 2.2f);
}
float smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

Vec3 skyColor(const SkyLook& look, float height, float towardsSun) {
  float h = std::clamp(height, -1.0f, 1.0f);
  // The power 0.55 leaves the horizon colour quickly: at height 0.1 the blend is already about
  // 0.28 of the way to the top.
  Vec3 c = h >= 0 ? lerp(look.horizon, look.top, std::pow(h, 0.55f))
                  : lerp(look.horizon, look.below, smoothstep(0, 0.35f, -h));
  float s = std::clamp(towardsSun, 0.0f, 1.0f);
  // The high power makes the narrow disc, the low one the wide glow; encode clamps sums over 1.
  c = c + look.sunColor * (std::pow(s, 600.0f) * 1.5f + std::pow(s, 12.0f) * 0.12f);
  return {encode(c.x), encode(c.y), encode(c.z)};
}

std::vector<uint8_t> skyTable(const SkyLook& look) {
  std::vector<uint8_t> rgba(static_cast<size_t>(kSkyTableWidth) * kSkyTableHeight * 4);
  for (int row = 0; row < kSkyTableHeight; ++row) {
    float away = static_cast<float>(row) / (kSkyTableHeight - 1);
    // Undoes the quarter power of the rows: row 0 gives 1, row 32 about 0.93 and row 63 gives 0.
    float towardsSun = 1 - away * away * away * away;
    for (int col = 0; col < kSkyTableWidth; ++col) {
      float height = static_cast<float>(col) / (kSkyTableWidth - 1) * 2 - 1;
      Vec3 c = skyColor(look, height, towardsSun);
      uint8_t* p = &rgba[(static_cast<size_t>(row) * kSkyTableWidth + col) * 4];
      p[0] = static_cast<uint8_t>(std::lround(c.x * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.y * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.z * 255));
      p[3] = 255;
    }
  }
  return rgba;
}

}  // namespace dv
