/*
 * Rasterises shapes given as signed distance functions into a buffer of float colours and converts
 * it to bytes when asked. Calls paint in order: verticalGradient overwrites every pixel, so a
 * background goes first, and fill then blends on top. Both axes are divided by the width, so
 * shapes keep their proportions in any picture.
 */
#include "scenes/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"

namespace dv {

Painter::Painter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, Color{0, 0, 0, 0}) {}

void Painter::fill(const ShapeDistance& shape, Color color) {
  const float unit = static_cast<float>(width_);  // pixels per shape unit
  auto blend = [&](int x, int y, float coverage) {
    Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    // Source-over with straight alpha: half-transparent white over opaque black has a = 0.5 and
    // outA = 1, so each channel becomes 0.5. Colours are divided by outA, hence the return at
    // zero.
    float a = color.a * coverage;
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
  };
  // A distance is at most the true distance to the edge, so a block whose centre is far
  // enough from the edge lies wholly outside or inside; the margin covers the shapes whose
  // distance is only close to true (ellipses).
  constexpr int kBlock = 8;
  // That is 16 pixels, while a block's corner lies at most about 5.7 from its centre.
  constexpr float kMargin = 2 * kBlock;
  for (int by = 0; by < height_; by += kBlock)
    for (int bx = 0; bx < width_; bx += kBlock) {
      int ex = std::min(bx + kBlock, width_), ey = std::min(by + kBlock, height_);
      float d = shape({(bx + ex) * 0.5f / unit, (by + ey) * 0.5f / unit}) * unit;
      if (d > kMargin) continue;
      for (int y = by; y < ey; ++y)
        for (int x = bx; x < ex; ++x) {
          // Coverage ramps over one pixel: a centre on the edge gives 0.5, one half a pixel inside
          // gives 1.
          float coverage =
              d < -kMargin ? 1
                           : std::clamp(0.5f - shape({(x + 0.5f) / unit, (y + 0.5f) / unit}) * unit,
                                        0.0f, 1.0f);
          if (coverage > 0) blend(x, y, coverage);
        }
    }
}

void Painter::verticalGradient(float y0, Color top, float y1, Color bottom) {
  for (int y = 0; y < height_; ++y) {
    float py = (y + 0.5f) / width_;
    float t = y1 > y0 ? (py - y0) / (y1 - y0) : 0;
    Color c = lerp(top, bottom, t);
    for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
}

std::vector<uint8_t> Painter::rgba() const {
  std::vector<uint8_t> out(pixels_.size() * 4);
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    out[i * 4 + 0] = byte(pixels_[i].r);
    out[i * 4 + 1] = byte(pixels_[i].g);
    out[i * 4 + 2] = byte(pixels_[i].b);
    out[i * 4 + 3] = byte(pixels_[i].a);
  }
  return out;
}

std::shared_ptr<Texture> Painter::texture() const {
  auto px = rgba();
  return Texture::fromPixels(width_, height_, px.data());
}

namespace shape {
ShapeDistance intersect(ShapeDistance a, ShapeDistance b) {
  // The larger distance is negative only where both are: -3 and 2 give 2, outside.
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}
}  // namespace shape

}  // namespace dv
