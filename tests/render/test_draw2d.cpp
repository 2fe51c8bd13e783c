#include <gtest/gtest.h>

#include <vector>

#include "tests/render/test_scene.h"

namespace dv {
namespace {

const Color kInk = Color::hex(0xF2C230);

struct Sample {
  Vec2 point;
  bool inked;  // shows the quad's colour, else the empty background
};

struct QuadCase {
  const char* name;
  Quad2D quad;
  std::vector<Sample> samples;
  // A glyph-like coverage texture two texels wide (on, off), made once GL is there.
  bool glyph = false;
};

void PrintTo(const QuadCase& c, std::ostream* os) {
  *os << c.name;
}

Quad2D quad(Rect r, float cornerRadius = 0, float fill = 1, int fillAxis = 0, float rotation = 0) {
  Quad2D q;
  q.rect = r;
  q.color = kInk;
  q.cornerRadius = cornerRadius;
  q.fill = fill;
  q.fillAxis = fillAxis;
  q.rotationDegrees = rotation;
  return q;
}

Quad2D textured(Rect r, std::shared_ptr<Texture> t, bool alpha, Rect uv = {0, 0, 1, 1}) {
  Quad2D q = quad(r);
  q.texture = std::move(t);
  q.alphaTexture = alpha;
  q.uv = uv;
  if (!alpha) q.color = {1, 1, 1, 1};
  return q;
}

Quad2D glyphQuad(Rect r, Rect uv = {0, 0, 1, 1}) {
  Quad2D q = quad(r);
  q.alphaTexture = true;
  q.uv = uv;
  return q;
}

// Draws one quad over an empty screen (no camera).
struct OneQuad : OverlayLayer {
  Quad2D q;
  int overlayOrder() const override { return kOverlayCanvases; }
  void drawOverlay(Draw2D& d) override { d.quad(q); }
};

class QuadShapes : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadShapes, ShowOnlyWhereTheyShould) {
  World world;
  Display& display = test::openHeadless(world, 400, 300);
  ASSERT_TRUE(display.hasRenderer());
  OneQuad layer;
  layer.q = GetParam().quad;
  if (GetParam().glyph) {
    const uint8_t coverage[8] = {255, 0, 0, 255, 0, 0, 0, 255};  // red: on, then off
    layer.q.texture = Texture::fromPixels(2, 1, coverage, false);
  }
  display.addOverlay(&layer);
  auto blank = Picture{};
  {
    Quad2D keep = layer.q;
    layer.q.fill = 0;
    auto b = display.renderToImage();
    ASSERT_TRUE(b);
    blank = *b;
    layer.q = keep;
  }
  auto img = display.renderToImage();
  display.removeOverlay(&layer);
  ASSERT_TRUE(img);
  Color background = blank.color(0, 0);
  for (const Sample& s : GetParam().samples) {
    Color c = img->color(static_cast<int>(s.point.x), static_cast<int>(s.point.y));
    Color want = s.inked ? kInk : background;
    EXPECT_NEAR(c.r, want.r, 0.02f) << "at " << s.point.x << "," << s.point.y;
    EXPECT_NEAR(c.g, want.g, 0.02f) << "at " << s.point.x << "," << s.point.y;
    EXPECT_NEAR(c.b, want.b, 0.02f) << "at " << s.point.x << "," << s.point.y;
  }
}

std::vector<QuadCase> quadCases() {
  const Rect wide{100, 100, 200, 100};   // centre (200, 150)
  const Rect square{100, 50, 200, 200};  // centre (200, 150)
  return {
      {"RoundedCorners",
       quad(wide, 30),
       {{{200, 150}, true},
        {{102, 150}, true},
        {{115, 115}, true},
        {{104, 104}, false},
        {{296, 196}, false},
        {{98, 150}, false}}},
      {"HorizontalFillFromTheLeft",
       quad(wide, 0, 0.25f, 0),
       {{{105, 150}, true}, {{145, 150}, true}, {{155, 150}, false}, {{295, 150}, false}}},
      {"VerticalFillFromTheBottom",
       quad(wide, 0, 0.3f, 1),
       {{{200, 195}, true}, {{200, 172}, true}, {{200, 165}, false}, {{200, 105}, false}}},
      {"RadialQuarterClockwiseFromTheTop",
       quad(square, 0, 0.25f, 2),
       {{{240, 110}, true}, {{160, 110}, false}, {{240, 190}, false}, {{160, 190}, false}}},
      {"RadialThreeQuarters",
       quad(square, 0, 0.75f, 2),
       {{{240, 110}, true}, {{240, 190}, true}, {{160, 190}, true}, {{160, 110}, false}}},
      {"FillAboveOneShowsAll", quad(wide, 0, 3, 0), {{{105, 150}, true}, {{295, 150}, true}}},
      {"FillBelowZeroShowsNothing",
       quad(wide, 0, -2, 0),
       {{{105, 150}, false}, {{200, 150}, false}}},
      {"RotatedClockwise",
       quad({100, 130, 200, 40}, 0, 1, 0, 90),
       {{{200, 60}, true}, {{200, 240}, true}, {{110, 150}, false}, {{290, 150}, false}}},
      {"RotatedFillTurnsWithTheQuad",
       quad({100, 130, 200, 40}, 0, 0.5f, 0, 90),
       {{{200, 60}, true}, {{200, 240}, false}}},
      {"AlphaTextureCoverage", glyphQuad(wide), {{{150, 150}, true}, {{250, 150}, false}}, true},
      {"SubRectangleOfAlphaTexture",
       glyphQuad(wide, {0.5f, 0, 0.5f, 1}),
       {{{150, 150}, false}, {{250, 150}, false}},
       true},
      {"ZeroSizeDrawsNothing", quad({100, 100, 0, 50}), {{{100, 120}, false}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Draw2D, QuadShapes, ::testing::ValuesIn(quadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuadBatch, TextureRowsRunFromTheTop) {
  World world;
  Display& display = test::openHeadless(world, 200, 200);
  ASSERT_TRUE(display.hasRenderer());
  // Top row red, bottom row blue.
  const uint8_t rows[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  OneQuad layer;
  layer.q = textured({0, 0, 200, 200}, Texture::fromPixels(2, 2, rows, false), false);
  display.addOverlay(&layer);
  auto img = display.renderToImage();
  display.removeOverlay(&layer);
  ASSERT_TRUE(img);
  EXPECT_GT(img->color(100, 20).r, 0.95f);
  EXPECT_GT(img->color(100, 180).b, 0.95f);
}

TEST(QuadBatch, QuadsBatchUntilTheTextureChanges) {
  World world;
  Display& display = test::openHeadless(world, 200, 200);
  struct Many : OverlayLayer {
    std::shared_ptr<Texture> t = Texture::fromPixels(1, 1, nullptr);
    int overlayOrder() const override { return kOverlayCanvases; }
    void drawOverlay(Draw2D& d) override {
      for (int i = 0; i < 50; ++i) d.quad(quad({float(i), 0, 10, 10}));
      d.quad(textured({0, 0, 10, 10}, t, false));
      for (int i = 0; i < 50; ++i) d.quad(quad({float(i), 20, 10, 10}));
    }
  } layer;
  display.addOverlay(&layer);
  ASSERT_TRUE(display.renderToImage());
  display.removeOverlay(&layer);
  EXPECT_EQ(display.stats().drawCalls, 3);
  EXPECT_EQ(display.stats().triangles, 101 * 2);
}

}  // namespace
}  // namespace dv
