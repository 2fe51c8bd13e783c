#pragma once

#include <optional>
#include <string_view>

namespace dv {

// The graphics quality a player picks: a fixed one, or auto, which the display adjusts to the
// machine's speed. The values are saved ("Graphics"): lowest, which came later, is last.
enum class Quality { Auto, Low, Medium, High, Lowest };

// "auto", "lowest", "low", "medium", "high".
const char* qualityName(Quality quality);
std::optional<Quality> parseQuality(std::string_view name);

// What a frame is drawn with.
struct QualityLevel {
  const char* name;
  float renderScale;  // of the 3D view's pixels to the screen's; the UI is always sharp
  int samples;        // multisampling of the frame; 0: none
  int shadowMapSize;  // texels a side
  int shadowTaps;     // filter lookups per pixel: 1, 4 or 9
  // Meshes wholly where the fog leaves less than this of them are not drawn.
  float fogCutoff;
  int targetInterval;  // cameras that draw into textures (the minimap) redraw every Nth frame
};

// The levels from the cheapest to today's full look; auto steps along them. Each draws the same
// scene, only softer: shadows reach the sun's whole shadow distance at every level (a shorter
// reach would light what the others shade, such as a long hall's far end).
constexpr QualityLevel kQualityLevels[] = {
    {"lowest", 0.5f, 0, 512, 1, 0.05f, 2},
    {"low", 0.75f, 0, 1024, 1, 0.05f, 2},
    {"medium", 1.0f, 0, 1024, 4, 1 / 255.0f, 1},
    {"high", 1.0f, 4, 2048, 9, 1 / 255.0f, 1},
};
constexpr int kQualityLevelCount = sizeof(kQualityLevels) / sizeof(kQualityLevels[0]);
constexpr int kHighestLevel = kQualityLevelCount - 1;

// The level a fixed quality draws at; auto starts at the highest.
int qualityLevelIndex(Quality quality);

}  // namespace dv
