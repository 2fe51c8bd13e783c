#pragma once

#include <string>

#include "engine/render/render_quality.h"

namespace dv {

class World;

// The player's graphics quality, kept in the saved key "Graphics" (auto when unset or not one
// of the qualities).
Quality savedQuality();
// Saves the next quality of auto, low, medium and high after the saved one, applies it to the
// display and returns it.
Quality nextQuality(World& world);
// What the settings panel shows for a quality: "AUTO", "LOW", "MEDIUM", "HIGH".
std::string qualityLabel(Quality quality);

}  // namespace dv
