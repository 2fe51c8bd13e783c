#pragma once

#include <string>

namespace dv {
class SceneObject;
class Text;
}  // namespace dv

namespace dv::game {

// "07%", "35%", "100%": a whole percent with at least two digits.
std::string percentText(int percent);

// Moves the fill of the image on `fillObject` by rate × the frame's duration (kept within
// 0..1) and shows it as a whole percent, rounded down, in `readout`. Returns that percent,
// or -1 when there is no image.
int stepGauge(SceneObject* fillObject, float ratePerSecond, Text* readout);

}  // namespace dv::game
