/*
 * A plain colour value with hex conversion, brightness scaling and blending; the channels
 * themselves are not clamped.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace dv {

// An sRGB colour with alpha, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // From 0xRRGGBB.
  static constexpr Color hex(uint32_t rgb, float alpha = 1) {
    // 0xff8000 splits into 255, 128 and 0, so r = 1, g is about 0.502 and b = 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
  }
  Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is kept, so scaling darkens without fading.
  Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
  bool operator==(const Color&) const = default;
};

inline Color lerp(const Color& a, const Color& b, float t) {
  // A t outside 0..1 gives one of the end colours.
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace dv
