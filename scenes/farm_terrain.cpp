/*
 * Gives the land's height from x and z alone: a level base, hills that fade in beyond the plateau,
 * then a hollow for the pond.
 */
#include "scenes/farm_terrain.h"

#include <algorithm>
#include <cmath>

namespace dv::farm {

namespace {
float smoothstep(float a, float b, float x) {
  float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

float terrainHeight(float x, float z) {
  float dx = x - kFarmCentre.x, dz = z - kFarmCentre.z;
  float fromCentre = std::sqrt(dx * dx + dz * dz);
  // Rolling hills, gentle enough for a loaded truck (well under 15 degrees).
  float hills = 4.5f * std::sin(x * 0.018f + 0.7f) * std::cos(z * 0.015f - 0.4f) +
                2.5f * std::sin(x * 0.041f + z * 0.027f) + 4.0f;
  float h = kGroundHeight + hills * smoothstep(kPlateauRadius, kPlateauRadius + 120, fromCentre);
  float px = x - kPondCentre.x, pz = z - kPondCentre.z;
  float fromPond = std::sqrt(px * px + pz * pz);
  // The full 2.2 m is taken off within 8.8 m of the pond's centre and nothing beyond 27.5 m.
  h -= 2.2f * (1 - smoothstep(kPondRadius * 0.4f, kPondRadius * 1.25f, fromPond));
  return h;
}

}  // namespace dv::farm
