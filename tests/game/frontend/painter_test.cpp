/*
 * Compares the painter's fill, which may skip blocks of pixels, with a plain reference that
 * evaluates the shape at every pixel centre. The two buffers must be equal byte for byte, so a
 * block skipped wrongly shows up as a difference. A second test covers blending of two fills.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/painter.h"

namespace dv {
namespace {

// Every pixel as the shape's own antialiased coverage would paint it, without skipping.
std::vector<uint8_t> paintedByPixel(int w, int h, const ShapeDistance& shape, Color c) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Both axes are divided by the width, so a 200 by 100 image spans y from 0 to 0.5. Distance
      // times w is in pixels: coverage is 0.5 on the edge, 1 half a pixel inside and 0 half a
      // pixel outside.
      float cov = std::clamp(0.5f - shape({(x + 0.5f) / w, (y + 0.5f) / w}) * w, 0.0f, 1.0f);
      if (cov <= 0) continue;
      uint8_t* p = &out[(static_cast<size_t>(y) * w + x) * 4];
      // Coverage goes into alpha only. This matches a single fill on a clear canvas and does no
      // blending.
      p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(c.a * cov * 255));
    }
  return out;
}

TEST(PainterTest, SkippedBlocksPaintExactlyWhatEveryPixelWould) {
  const Color c{0.8f, 0.3f, 0.2f, 1};
  struct Case {
    const char* name;
    ShapeDistance shape;
  };
  // The ring's centre at y = 1 lies below the image, so only its upper arc can appear.
  const Case cases[] = {
      {"circle", shape::circle({0.4f, 0.25f}, 0.2f)},
      {"thin ellipse", shape::ellipse({0.5f, 0.2f}, {0.45f, 0.02f}, 10)},
      {"ring cut by an ellipse", shape::intersect(shape::ring({0.5f, 1.0f}, 0.8f, 0.02f),
                                                  shape::ellipse({0.6f, 0.2f}, {0.2f, 0.1f}, 0))},
      {"polygon", shape::polygon({{0.1f, 0.4f}, {0.5f, 0.05f}, {0.9f, 0.4f}})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Painter p(200, 100);
    p.fill(k.shape, c);
    EXPECT_EQ(p.rgba(), paintedByPixel(200, 100, k.shape, c));
  }
}

TEST(PainterTest, LaterShapesBlendOverEarlierOnes) {
  Painter p(4, 4);
  p.fill(shape::box({0.5f, 0.5f}, {1, 1}), Color{0, 0, 1, 1});
  p.fill(shape::box({0.5f, 0.5f}, {1, 1}), Color{1, 0, 0, 0.5f});
  auto px = p.rgba();
  // Half red over full blue gives 127.5 in both channels, rounded to 128, while alpha stays full.
  EXPECT_EQ(px[0], 128);
  EXPECT_EQ(px[2], 128);
  EXPECT_EQ(px[3], 255);
}

}  // namespace
}  // namespace dv
