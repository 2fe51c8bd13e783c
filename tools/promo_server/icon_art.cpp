/*
 * Paints the promo icons in code: a picture is a stack of simple shapes in flat colours.
 * paintIcon() makes a Painter, one scene function fills shapes into its float RGB buffer from back
 * to front, and finish() turns that buffer into RGBA bytes. A shape is a function that tells
 * whether a point lies inside it, so fill() samples them all alike. Order within a scene matters,
 * because a later fill covers earlier ones.
 */
#include "tools/promo_server/icon_art.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace dv::promo {

namespace {

constexpr float kCorner = 0.18f;  // of the icon's size
// A full-bleed icon's picture keeps within this part of its size: the launcher's mask (a
// circle, a squircle, a rounded square) may cut anything outside it.
constexpr float kSafeZone = 0.8f;

struct Rgb {
  float r, g, b;
};

// 0xF6A623 gives 246, 166 and 35 over 255: about 0.96, 0.65 and 0.14.
constexpr Rgb hex(uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

// Shapes in icon units: 0..1 across, y downwards.
auto circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
auto ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
}
// Edges count as inside. At full bleed art() clamps margin samples to exactly 0 or 1, and a
// background box(0, 0, 1, 1) must still take them in.
auto box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// A quadrilateral with its corners in order round the edge (either direction).
auto quad(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
  // Inside means on the same side of all four edges, so the corners must form a convex shape. For
  // the harbour's hull, (0.5, 0.68) gives four positive products and is in.
  return [=](float x, float y) {
    float px[4] = {ax, bx, cx, dx}, py[4] = {ay, by, cy, dy};
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
      int j = (i + 1) % 4;
      float cross = (px[j] - px[i]) * (y - py[i]) - (py[j] - py[i]) * (x - px[i]);
      (cross >= 0 ? positive : negative)++;
    }
    return positive == 4 || negative == 4;
  };
}

// Paints shapes over each other, each pixel sampled 4 x 4 times for smooth edges.
class Painter {
 public:
  Painter(int size, IconShape shape)
      : size_(size), shape_(shape), rgb_(static_cast<size_t>(size) * size * 3, 0) {}

  template <class Shape>
  void fill(Shape inside, Rgb c) {
    constexpr int kSub = 4;
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px) {
        int hits = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            hits += inside(art((px + (sx + 0.5f) / kSub) / size_),
                           art((py + (sy + 0.5f) / kSub) / size_));
        if (hits == 0) continue;
        // The share of the 16 samples that hit sets the blend: 8 hits move the pixel halfway to c,
        // 16 replace it.
        float a = static_cast<float>(hits) / (kSub * kSub);
        float* p = &rgb_[(static_cast<size_t>(py) * size_ + px) * 3];
        p[0] += (c.r - p[0]) * a;
        p[1] += (c.g - p[1]) * a;
        p[2] += (c.b - p[2]) * a;
      }
  }

  // The picture with the corners of an app icon cut round, or square and opaque at full bleed.
  std::vector<uint8_t> finish() const {
    auto rounded = [](float x, float y) {
      // The nearest point of the square inset by kCorner. Beside a straight edge it is at most
      // 0.18 away, but from (0, 0) it is 0.25 away, so the corner is cut.
      float cx = std::clamp(x, kCorner, 1 - kCorner), cy = std::clamp(y, kCorner, 1 - kCorner);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCorner * kCorner;
    };
    std::vector<uint8_t> out(static_cast<size_t>(size_) * size_ * 4);
    for (int py = 0; py < size_; ++py)
      for (int px = 0; px < size_; ++px) {
        int hits = 0;
        for (int s = 0; s < 16; ++s)
          hits += rounded((px + (s % 4 + 0.5f) / 4) / size_, (py + (s / 4 + 0.5f) / 4) / size_);
        size_t i = static_cast<size_t>(py) * size_ + px;
        // Colour is not multiplied by alpha. Adding 0.5 rounds to the nearest byte, where the cast
        // alone would round down.
        for (int k = 0; k < 3; ++k)
          out[i * 4 + k] = static_cast<uint8_t>(rgb_[i * 3 + k] * 255 + 0.5f);
        // 8 of 16 samples inside give 8 * 255 / 16 = 127.
        out[i * 4 + 3] =
            shape_ == IconShape::FullBleed ? 255 : static_cast<uint8_t>(hits * 255 / 16);
      }
    return out;
  }

 private:
  // Where a point of the icon (0..1) lies in the picture: the same point, or at full bleed one
  // of the picture shrunk into the safe zone, its edges stretched out to the icon's.
  float art(float at) const {
    if (shape_ == IconShape::Rounded) return at;
    // 0.1 maps to 0 and 0.9 to 1, so the picture fills the middle 80% and samples further out
    // repeat its edge.
    return std::clamp(0.5f + (at - 0.5f) / kSafeZone, 0.0f, 1.0f);
  }

  int size_;
  IconShape shape_;
  // Three floats a pixel, 0..1, black at first; blending stays in floats so that nothing is
  // rounded to bytes before finish().
  std::vector<float> rgb_;
};

void tractor(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0xF6A623));
  p.fill(box(0, 0.8f, 1, 1), hex(0x4E8F2E));
  p.fill(box(0.28f, 0.46f, 0.72f, 0.68f), hex(0xD7263D));
  p.fill(box(0.50f, 0.26f, 0.70f, 0.48f), hex(0xD7263D));
  p.fill(box(0.54f, 0.30f, 0.66f, 0.44f), hex(0xBDE6FA));
  p.fill(box(0.34f, 0.30f, 0.38f, 0.46f), hex(0x333333));
  // The tyres reach down to 0.85 and 0.83, past the grass line at 0.8, so they come after the
  // grass; each hub follows its tyre.
  p.fill(circle(0.62f, 0.68f, 0.17f), hex(0x222222));
  p.fill(circle(0.62f, 0.68f, 0.07f), hex(0xFFD23F));
  p.fill(circle(0.34f, 0.73f, 0.10f), hex(0x222222));
  p.fill(circle(0.34f, 0.73f, 0.04f), hex(0xFFD23F));
}

void orchard(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0x9BDB5B));
  p.fill(circle(0.82f, 0.18f, 0.09f), hex(0xFFE45C));
  p.fill(ellipse(0.5f, 0.9f, 0.45f, 0.08f), hex(0x5DA130));
  p.fill(box(0.45f, 0.50f, 0.55f, 0.88f), hex(0x7A4A21));
  p.fill(circle(0.5f, 0.38f, 0.24f), hex(0x2E8B3A));
  p.fill(circle(0.31f, 0.50f, 0.15f), hex(0x2E8B3A));
  p.fill(circle(0.69f, 0.50f, 0.15f), hex(0x2E8B3A));
  for (auto [x, y] :
       {std::pair{0.40f, 0.30f}, {0.60f, 0.28f}, {0.30f, 0.52f}, {0.52f, 0.46f}, {0.70f, 0.55f}})
    p.fill(circle(x, y, 0.045f), hex(0xE63B2E));
}

void sheep(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0x5EC8F2));
  p.fill(box(0, 0.76f, 1, 1), hex(0x6CC04A));
  for (float y : {0.44f, 0.54f, 0.64f}) p.fill(box(0.06f, y, 0.22f, y + 0.025f), hex(0xFFFFFF));
  // The legs start at 0.62, inside the wool painted next, so no gap shows between them.
  for (float x : {0.40f, 0.47f, 0.58f, 0.65f})
    p.fill(box(x, 0.62f, x + 0.04f, 0.80f), hex(0x333333));
  for (auto [x, y, r] : {std::tuple{0.42f, 0.52f, 0.15f},
                         {0.56f, 0.47f, 0.16f},
                         {0.63f, 0.58f, 0.13f},
                         {0.46f, 0.62f, 0.13f}})
    p.fill(circle(x, y, r), hex(0xFFFFFF));
  p.fill(ellipse(0.76f, 0.46f, 0.08f, 0.10f), hex(0x333333));
  p.fill(circle(0.79f, 0.43f, 0.018f), hex(0xFFFFFF));
}

void harbour(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0xFF9A5A));
  p.fill(circle(0.78f, 0.22f, 0.10f), hex(0xFFE08A));
  p.fill(box(0, 0.66f, 1, 1), hex(0x1E88E5));
  p.fill(box(0.26f, 0.46f, 0.40f, 0.60f), hex(0xFFC93C));
  p.fill(box(0.41f, 0.46f, 0.55f, 0.60f), hex(0x2EB872));
  p.fill(box(0.56f, 0.46f, 0.68f, 0.60f), hex(0xF25C54));
  p.fill(box(0.33f, 0.33f, 0.47f, 0.46f), hex(0x3D5A98));
  p.fill(box(0.70f, 0.38f, 0.79f, 0.60f), hex(0xFFFFFF));
  // Painted after the water: the hull runs from 0.60 to 0.76 and the sea starts at 0.66, so it
  // sits 0.10 deep.
  p.fill(quad(0.16f, 0.60f, 0.84f, 0.60f, 0.74f, 0.76f, 0.26f, 0.76f), hex(0x8E1B2E));
  for (float x : {0.12f, 0.42f, 0.72f})
    p.fill(ellipse(x + 0.08f, 0.86f, 0.08f, 0.015f), hex(0xFFFFFF));
}

void pumpkin(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0x6A3D9A));
  p.fill(box(0.47f, 0.18f, 0.53f, 0.34f), hex(0x3E7B27));
  p.fill(ellipse(0.34f, 0.58f, 0.18f, 0.24f), hex(0xF57C00));
  p.fill(ellipse(0.66f, 0.58f, 0.18f, 0.24f), hex(0xF57C00));
  // The middle lobe comes last to overlap both side lobes and the foot of the stem: its top is at
  // 0.32, the stem ends at 0.34.
  p.fill(ellipse(0.5f, 0.58f, 0.2f, 0.26f), hex(0xFF9800));
}

void dairy(Painter& p) {
  p.fill(box(0, 0, 1, 1), hex(0x7FC8F8));
  p.fill(box(0, 0.7f, 1, 1), hex(0x7BC950));
  p.fill(box(0.40f, 0.16f, 0.60f, 0.30f), hex(0xFFFFFF));
  // Widens from the neck's 0.40..0.60 to the body's 0.30..0.70, sharing an edge with each.
  p.fill(quad(0.40f, 0.30f, 0.60f, 0.30f, 0.70f, 0.42f, 0.30f, 0.42f), hex(0xFFFFFF));
  p.fill(box(0.30f, 0.42f, 0.70f, 0.84f), hex(0xFFFFFF));
  p.fill(box(0.30f, 0.52f, 0.70f, 0.66f), hex(0x2F80ED));
  p.fill(box(0.38f, 0.12f, 0.62f, 0.17f), hex(0x2F80ED));
}

}  // namespace

std::vector<uint8_t> paintIcon(IconArt art, int size, IconShape shape) {
  Painter p(size, shape);
  // An IconArt value without a case here would leave the picture black.
  switch (art) {
    case IconArt::Tractor:
      tractor(p);
      break;
    case IconArt::Orchard:
      orchard(p);
      break;
    case IconArt::Sheep:
      sheep(p);
      break;
    case IconArt::Harbour:
      harbour(p);
      break;
    case IconArt::Pumpkin:
      pumpkin(p);
      break;
    case IconArt::Dairy:
      dairy(p);
      break;
  }
  return p.finish();
}

}  // namespace dv::promo
