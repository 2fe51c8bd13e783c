#pragma once

#include "engine/math/color.h"

namespace dv {

class World;

// The scene-wide look: ambient light, distance fog and the sky. One per world
// (world.service<RenderSettings>()); a scene's builder sets what it wants. Colours are sRGB.
struct RenderSettings {
  explicit RenderSettings(World&) {}

  enum class Fog { None, Linear, Exponential };

  // Ambient light from above and from below; a surface gets a blend by how it faces.
  Color ambientSky = Color::hex(0x9FB8CF);
  Color ambientGround = Color::hex(0x7A6E5C);
  float ambientIntensity = 0.55f;

  Fog fog = Fog::Exponential;
  Color fogColor = Color::hex(0xCFDDE6);
  float fogDensity = 0.0045f;  // per metre (Exponential: 1 - exp(-(density * d)^2) fogged)
  float fogStart = 60;         // metres (Linear)
  float fogEnd = 400;

  // The sky seen behind everything by cameras that clear to the sky.
  Color skyTop = Color::hex(0x5E9FDB);
  Color skyHorizon = Color::hex(0xD6E6EF);
  Color skyBelow = Color::hex(0xB7C4BF);  // under the horizon, where no ground covers it
};

}  // namespace dv
