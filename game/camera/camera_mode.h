#pragma once

#include <cstdint>

namespace dv::game {

// TPS turns the rig with the vehicle's heading; TpsFixed keeps a world direction that only
// the orbit angles turn.
enum class CameraMode : int32_t { TPS = 0, TpsFixed = 1 };

}  // namespace dv::game
