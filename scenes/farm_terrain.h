#pragma once

#include "engine/math/vec.h"

namespace dv::farm {

// The farm's ground. The farmyard, the buildings and the roads stand on a level plateau at
// kGroundHeight; the land rolls into hills beyond it and dips into the pond.
constexpr float kGroundHeight = 57.0f;
constexpr Vec3 kFarmCentre{2280, kGroundHeight, 420};
constexpr float kPlateauRadius = 230;   // flat within this distance of the centre
constexpr Vec3 kPondCentre{2120, kGroundHeight, 385};
constexpr float kPondRadius = 22;
constexpr float kWaterHeight = kGroundHeight - 0.6f;

// Ground height at a point of the map, metres.
float terrainHeight(float x, float z);

}  // namespace dv::farm
