#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

class Texture;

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
};

// The game's icons, drawn by code as filled shapes: white (greys for inner detail) on clear,
// so that an Image's colour tints them. Square, `size` pixels, rows from the top.
std::vector<uint8_t> iconPixels(Icon icon, int size);
// The icon's texture at 128 pixels, made once per GL context.
std::shared_ptr<Texture> iconTexture(Icon icon);

}  // namespace dv
