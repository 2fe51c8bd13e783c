#pragma once

#include <cstdint>
#include <vector>

namespace dv {

enum class Icon {
  Speaker,
  SpeakerOff,
  Note,
  Vibration,
  Lock,
  Coin,
  Gear,
  ArrowLeft,
  ArrowRight,
  ArrowUp,
  ArrowDown,
  Home,
  Replay,
  Play,
  Pause,
  TurnPhone,      // a phone held upright turning onto its side
  SteeringWheel,  // steering
  Handbrake,      // the parking-brake sign: a P in a ring between two brackets
  SwapSides,      // two arrows the opposite ways: controls on the other sides
};
constexpr int kIconCount = static_cast<int>(Icon::SwapSides) + 1;

// The game's icons, drawn by code as filled shapes: white (greys for inner detail) on clear,
// so that an Image's colour tints them. Square, `size` pixels, rows from the top.
std::vector<uint8_t> iconPixels(Icon icon, int size);

}  // namespace dv
