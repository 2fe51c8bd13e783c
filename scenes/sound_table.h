#pragma once

#include <vector>

#include "game/core/audio_manager.h"

namespace dv {

// The named sound player's table: entry 0 the farm's background ambience (looping from the
// start), then the one-shot effects, "ClickSound" among them.
std::vector<game::Sound> gameSoundTable();

}  // namespace dv
