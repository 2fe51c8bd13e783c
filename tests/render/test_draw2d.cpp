/*
 * Draws small overlay scenes on a headless Display and checks them by the pixels read back and by
 * the draw-call and triangle counts of the last render. Helpers build Quad2D values, an
 * OverlayLayer passes them to Draw2D while the display renders, and the resulting Picture is
 * compared with known colours or with a second render of the same scene. Textures need the GL
 * context, so a test opens its display before it makes one, and parameter lists built earlier hold
 * none. Screen positions are pixels with y running down from the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/render/test_scene.h"

namespace dv {
namespace {

// The three channels differ, so a swapped or lost channel shows. FlatQuadRuns repeats these bytes
// as its expected pixel, so the two must change together.
const Color kInk = Color::hex(0xF2C230);

// One pixel to look at; the test cuts the point to whole pixels before it reads the picture.
struct Sample {
  Vec2 point;
  bool inked;  // shows the quad's colour, else the empty background
};

// The name becomes part of the gtest name, so it must be unique and hold only letters, digits and
// underscores.
struct QuadCase {
  const char* name;
  Quad2D quad;
  std::vector<Sample> samples;
  // A glyph-like coverage texture two texels wide (on, off), made once GL is there.
  bool glyph = false;
};

// gtest finds this by argument lookup and prints the name in failures, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const QuadCase& c, std::ostream* os) {
  *os << c.name;
}

// The cases below pin down what the arguments mean: fill is the shown share, from 0 to 1; axis 0
// fills from the left, 1 from the bottom, 2 clockwise from the top; rotation is clockwise degrees
// about the centre of the rectangle.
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

// The uv rectangle is x, y, width and height as fractions of the texture. A null texture is
// allowed and gives a plain white quad, which the hiding test uses as its flat panel.
Quad2D textured(Rect r, std::shared_ptr<Texture> t, bool alpha, Rect uv = {0, 0, 1, 1}) {
  Quad2D q = quad(r);
  q.texture = std::move(t);
  q.alphaTexture = alpha;
  q.uv = uv;
  // The colour multiplies the texels, so white leaves a picture as it is; a coverage texture keeps
  // kInk, since it has no colour of its own to show.
  if (!alpha) q.color = {1, 1, 1, 1};
  return q;
}

// Leaves the texture null: the quad is built before GL is there, and the test puts the texture in
// once its display is open.
Quad2D glyphQuad(Rect r, Rect uv = {0, 0, 1, 1}) {
  Quad2D q = quad(r);
  q.alphaTexture = true;
  q.uv = uv;
  return q;
}

// Draws one quad over an empty screen (no camera).
struct OneQuad : OverlayLayer {
  // Read at draw time, so a test can change it between two renders while the layer stays added.
  Quad2D q;
  int overlayOrder() const override { return kOverlayCanvases; }
  void drawOverlay(Draw2D& d) override { d.quad(q); }
};

// The screen with one overlay drawn over it.
std::optional<Picture> drawn(Display& display, OverlayLayer& layer) {
  // The display gets the layer's address, so the layer is taken off again before returning:
  // callers keep it on the stack.
  display.addOverlay(&layer);
  auto img = display.renderToImage();
  display.removeOverlay(&layer);
  return img;
}

class QuadShapes : public ::testing::TestWithParam<QuadCase> {};

// Renders the quad twice, first with nothing filled to learn the background and then as given, so
// no background colour has to be written down here.
TEST_P(QuadShapes, ShowOnlyWhereTheyShould) {
  World world;
  Display& display = test::openHeadless(world, 400, 300);
  ASSERT_TRUE(display.hasRenderer());
  OneQuad layer;
  layer.q = GetParam().quad;
  if (GetParam().glyph) {
    // Alpha is 255 in both texels, so a shader that took its coverage from alpha instead of red
    // would ink the right half too and fail.
    const uint8_t coverage[8] = {255, 0, 0, 255, 0, 0, 0, 255};  // red: on, then off
    layer.q.texture = Texture::fromPixels(2, 1, coverage, false);
  }
  display.addOverlay(&layer);
  auto blank = Picture{};
  {
    // Only the fill changes for the blank picture; the copy brings back the whole quad, texture
    // included, before the real render.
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
  // One corner stands for the whole background, so the empty screen must be one flat colour.
  Color background = blank.color(0, 0);
  for (const Sample& s : GetParam().samples) {
    Color c = img->color(static_cast<int>(s.point.x), static_cast<int>(s.point.y));
    Color want = s.inked ? kInk : background;
    // 0.02 is about 5 steps of 255, room for rounding but far less than the gap between ink and
    // background has to be.
    EXPECT_NEAR(c.r, want.r, 0.02f) << "at " << s.point.x << "," << s.point.y;
    EXPECT_NEAR(c.g, want.g, 0.02f) << "at " << s.point.x << "," << s.point.y;
    EXPECT_NEAR(c.b, want.b, 0.02f) << "at " << s.point.x << "," << s.point.y;
  }
}

// Runs while gtest registers the suite, before any test opens a display, so nothing here may
// create a texture.
std::vector<QuadCase> quadCases() {
  // With radius 30 the top-left corner circle is centred on (130, 130). The sample (115, 115) is
  // about 21 from it and inked; (104, 104) is about 37 away and empty, though it lies inside the
  // rectangle.
  const Rect wide{100, 100, 200, 100};   // centre (200, 150)
  // A radial quarter covers only the part right of and above the centre, where (240, 110) lies.
  // Three quarters leave out only the part left of and above it, where (160, 110) lies.
  const Rect square{100, 50, 200, 200};  // centre (200, 150)
  // Samples sit close to each side of the edge they test. A fill of 0.25 ends at x = 100 + 50 =
  // 150, between 145 and 155; a vertical 0.3 ends at y = 200 - 30 = 170, between 172 and 165. The
  // 200 x 40 quad turned by 90 degrees covers x 180 to 220 and y 50 to 250, and its left end comes
  // out on top, so half a fill inks (200, 60) and not (200, 240).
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

// Each texel row covers 100 pixels. Rows 20 and 180 lie beyond the texel centres at 50 and 150, so
// they show pure colours even if neighbouring texels are blended; a picture drawn upside down
// would swap them.
TEST(QuadBatch, TextureRowsRunFromTheTop) {
  World world;
  Display& display = test::openHeadless(world, 200, 200);
  ASSERT_TRUE(display.hasRenderer());
  // Top row red, bottom row blue.
  const uint8_t rows[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  OneQuad layer;
  layer.q = textured({0, 0, 200, 200}, Texture::fromPixels(2, 2, rows, false), false);
  auto img = drawn(display, layer);
  ASSERT_TRUE(img);
  EXPECT_GT(img->color(100, 20).r, 0.95f);
  EXPECT_GT(img->color(100, 180).b, 0.95f);
}

TEST(QuadBatch, QuadsBatchUntilTheTextureChanges) {
  World world;
  Display& display = test::openHeadless(world, 200, 200);
  struct Many : OverlayLayer {
    // Its pixels are unknown, so it does not count as opaque, and it has no white point, so the
    // flat quads around it cannot join its draw call.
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
  // Fifty flat quads, one textured, fifty flat: two texture changes make three runs.
  EXPECT_EQ(display.stats().drawCalls, 3);
  // Each of the 101 quads must arrive whole, as two triangles, none dropped or cut.
  EXPECT_EQ(display.stats().triangles, 101 * 2);
}

// A plain rectangle on whole pixels draws with a cheaper program than shaped quads: it must
// show the same pixels, texture, tint and see-through included.
TEST(QuadBatch, APlainRectangleShowsWhatTheShapedProgramWould) {
  World world;
  Display& display = test::openHeadless(world, 200, 160);
  ASSERT_TRUE(display.hasRenderer());
  std::vector<uint8_t> px(4 * 4 * 4);
  // Each channel stays within a byte: red ends at 240, green at 75 and alpha runs from 120 to 240,
  // so all texels are see-through to a different degree.
  for (int i = 0; i < 16; ++i) {
    px[i * 4 + 0] = static_cast<uint8_t>(i * 16);
    px[i * 4 + 1] = static_cast<uint8_t>(255 - i * 12);
    px[i * 4 + 2] = 90;
    px[i * 4 + 3] = static_cast<uint8_t>(120 + i * 8);
  }
  OneQuad layer;
  // At 120 x 90 pixels for 4 x 4 texels the picture is stretched, so the blending between texels
  // is compared as well.
  layer.q = textured({40, 30, 120, 90}, Texture::fromPixels(4, 4, px.data(), true), false);
  layer.q.color = Color{0.9f, 1, 0.6f, 0.8f};
  auto plain = drawn(display, layer);
  layer.q.cornerRadius = 0.001f;  // too small to show, but a shape
  auto shaped = drawn(display, layer);
  ASSERT_TRUE(plain && shaped);
  int differ = 0;
  // The bytes are widened to int before the subtraction, so a negative difference is not wrapped.
  // Two steps are allowed for rounding in the two programs.
  for (size_t i = 0; i < plain->rgba.size(); ++i)
    if (std::abs(plain->rgba[i] - shaped->rgba[i]) > 2) ++differ;
  EXPECT_EQ(differ, 0);
  // Two empty screens would also match, so the centre of the quad must differ from a pixel outside
  // it.
  Color middle = plain->color(100, 75), outside = plain->color(20, 20);
  EXPECT_GT(std::fabs(middle.r - outside.r) + std::fabs(middle.g - outside.g), 0.1f)
      << "the picture is there";
}

// A 4x4 texture, red but for a white block at its top-left that its white point marks.
std::shared_ptr<Texture> atlasLike() {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (int i = 0; i < 16; ++i) {
    // Texels 0, 1, 4 and 5, the top-left quarter.
    bool white = i % 4 < 2 && i / 4 < 2;
    px[i * 4 + 0] = 255;
    px[i * 4 + 1] = px[i * 4 + 2] = white ? 255 : 0;
    px[i * 4 + 3] = 255;
  }
  auto t = Texture::fromPixels(4, 4, px.data(), true);
  // At (0.25, 0.25) the four white texels meet, so even a blended sample there is pure white. A
  // flat quad that sampled elsewhere could pick up red and lose its green and blue.
  t->setWhitePoint({0.25f, 0.25f});
  return t;
}

// Quads in order: 'f' flat, 'a' and 'b' two textures with a white point, 'p' a picture without.
struct RunCase {
  const char* name;
  const char* quads;
  int drawCalls;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class FlatQuadRuns : public ::testing::TestWithParam<RunCase> {};

// A flat quad can be drawn from an atlas by sampling its white point: white times the quad's
// colour is that colour, so no texture change is needed. The test checks both the saving and that
// the colour survives it.
TEST_P(FlatQuadRuns, JoinTheTextureAroundThemWhenItHasAWhitePoint) {
  World world;
  Display& display = test::openHeadless(world, 400, 100);
  ASSERT_TRUE(display.hasRenderer());
  struct Row : OverlayLayer {
    std::string quads;
    // Two textures with the same pixels: a run must break because they are different objects, not
    // because they look different.
    std::shared_ptr<Texture> a = atlasLike(), b = atlasLike();
    // Must stay above p: members are initialised in the order they are declared, and p is made
    // from these bytes.
    const uint8_t blue[4] = {0, 0, 255, 255};
    std::shared_ptr<Texture> p = Texture::fromPixels(1, 1, blue);
    int overlayOrder() const override { return kOverlayCanvases; }
    void drawOverlay(Draw2D& d) override {
      float x = 0;
      for (char c : quads) {
        // Twenty pixels wide at steps of 25, so the quads never overlap and none hides another.
        Rect r{x, 0, 20, 20};
        x += 25;
        if (c == 'f') d.quad(quad(r));
        if (c == 'a' || c == 'b')
          d.quad(textured(r, c == 'a' ? a : b, false, {0.5f, 0.5f, 0.5f, 0.5f}));
        if (c == 'p') d.quad(textured(r, p, false));
      }
    }
  } layer;
  layer.quads = GetParam().quads;
  auto img = drawn(display, layer);
  ASSERT_TRUE(img);
  EXPECT_EQ(display.stats().drawCalls, GetParam().drawCalls);
  // Every flat quad keeps its exact colour, whichever texture it was drawn from.
  for (size_t i = 0; i < layer.quads.size(); ++i) {
    if (layer.quads[i] != 'f') continue;
    // The centre of the quad, clear of its edges.
    const uint8_t* px = img->pixel(static_cast<int>(i) * 25 + 10, 10);
    const uint8_t want[3] = {0xF2, 0xC2, 0x30};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(px[k], want[k], 1) << "quad " << i << " channel " << k;
  }
}

// Flat quads may wait and join a later atlas or stay with the one before. In "pfa" the picture
// cannot take the flat quad, so that goes with the atlas after it: two calls. In "afbfa" the flat
// quads cost nothing, but a, b and a again make three. In "fpf" there is no white point to join,
// so each quad is its own call.
INSTANTIATE_TEST_SUITE_P(QuadBatch, FlatQuadRuns,
                         ::testing::ValuesIn(std::vector<RunCase>{
                             {"FlatAlone", "fff", 1},
                             {"FlatBeforeAndAfterAnAtlas", "ffaffaf", 1},
                             {"FlatBetweenTwoAtlases", "afbfa", 3},
                             {"FlatAroundAPicture", "fpf", 3},
                             {"PictureThenFlatThenAtlas", "pfa", 2},
                             {"AtlasPictureAtlas", "afpfa", 3},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuadBatch, ATextureDroppedMidFrameStillDrawsTheQuadsSentWithIt) {
  World world;
  Display& display = test::openHeadless(world, 200, 100);
  ASSERT_TRUE(display.hasRenderer());
  // As an atlas that grows: the first texture is replaced and let go of after its quad is sent.
  struct Replacing : OverlayLayer {
    int overlayOrder() const override { return kOverlayCanvases; }
    void drawOverlay(Draw2D& d) override {
      const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
      auto first = Texture::fromPixels(1, 1, red);
      d.quad(textured({0, 0, 100, 100}, first, false));
      // Drops the test's last reference while the quad may still be waiting to be drawn. GL may
      // give a deleted texture's name to the next one made, so a batch that kept only the name
      // could paint the left half blue.
      first.reset();
      auto second = Texture::fromPixels(1, 1, blue);
      d.quad(textured({100, 0, 100, 100}, second, false));
    }
  } layer;
  auto img = drawn(display, layer);
  ASSERT_TRUE(img);
  EXPECT_GT(img->color(50, 50).r, 0.95f);
  EXPECT_LT(img->color(50, 50).b, 0.05f);
  EXPECT_GT(img->color(150, 50).b, 0.95f);
}

// A picture that hides what lies below draws without blending; whatever is see-through after it
// (its own tint included) still blends over it.
TEST(QuadBatch, OnlyWhatHidesTheScreenBelowSkipsBlending) {
  World world;
  Display& display = test::openHeadless(world, 250, 100);
  ASSERT_TRUE(display.hasRenderer());
  struct Layers : OverlayLayer {
    std::shared_ptr<Texture> green, blue;
    int overlayOrder() const override { return kOverlayCanvases; }
    void drawOverlay(Draw2D& d) override {
      // Covers the whole screen, so each later quad has a known green below it.
      d.quad(textured({0, 0, 250, 100}, green, false));
      Quad2D red = quad({0, 0, 50, 100});
      red.color = Color{1, 0, 0, 0.5f};
      d.quad(red);
      d.quad(textured({50, 0, 50, 100}, blue, false));
      // The texture is opaque but the tint is not, so both must be looked at. Black at 0.5 leaves
      // half of the green below: (0, 0.5, 0).
      Quad2D tinted = textured({100, 0, 50, 100}, green, false);
      tinted.color = Color{0, 0, 0, 0.5f};
      d.quad(tinted);
      Quad2D solid = quad({150, 0, 50, 100});
      solid.color = Color{1, 1, 1, 1};
      d.quad(solid);
    }
  } layer;
  const uint8_t green[4] = {0, 255, 0, 255}, blue[4] = {0, 0, 255, 128};
  layer.green = Texture::fromPixels(1, 1, green);
  layer.blue = Texture::fromPixels(1, 1, blue);
  // The choice to blend rests on these flags, so they are checked before the picture is.
  EXPECT_TRUE(layer.green->opaque());
  EXPECT_FALSE(layer.blue->opaque());
  auto img = drawn(display, layer);
  ASSERT_TRUE(img);
  struct Expected {
    int x;
    Color color;
  };
  // Each x is the middle of a 50-pixel column. Red at 0.5 over green gives (0.5, 0.5, 0), blue
  // with alpha 128 of 255 gives about (0, 0.5, 0.5), and the last column is the bare green.
  for (Expected e :
       {Expected{25, {0.5f, 0.5f, 0}}, Expected{75, {0, 0.5f, 0.5f}}, Expected{125, {0, 0.5f, 0}},
        Expected{175, {1, 1, 1}}, Expected{225, {0, 1, 0}}}) {
    Color c = img->color(e.x, 50);
    SCOPED_TRACE(e.x);
    EXPECT_NEAR(c.r, e.color.r, 0.03f);
    EXPECT_NEAR(c.g, e.color.g, 0.03f);
    EXPECT_NEAR(c.b, e.color.b, 0.03f);
  }
}

// A 4x4 picture of opaque colours that change across it, so that a part drawn from the wrong
// texels shows.
std::shared_ptr<Texture> gradient(uint8_t alpha = 255) {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (int i = 0; i < 16; ++i) {
    px[i * 4 + 0] = static_cast<uint8_t>((i % 4) * 80);
    px[i * 4 + 1] = static_cast<uint8_t>((i / 4) * 80);
    px[i * 4 + 2] = 200;
    px[i * 4 + 3] = alpha;
  }
  return Texture::fromPixels(4, 4, px.data(), true);
}

// What a quad paints over wholly is not drawn below it: the quads sent before it are cut to
// what lies around it, and the screen shows what it would have shown.
TEST(QuadBatch, WhatAnOpaqueQuadHidesIsDrawnOnlyAroundIt) {
  World world;
  Display& display = test::openHeadless(world, 320, 240);
  ASSERT_TRUE(display.hasRenderer());
  auto picture = gradient(), seeThrough = gradient(200);
  ASSERT_TRUE(picture->opaque());
  auto panel = [](Rect r, float radius) {
    Quad2D q = quad(r, radius);
    q.color = Color{0.1f, 0.12f, 0.15f, 0.9f};
    return q;
  };
  auto above = [&](Rect r, float radius, std::shared_ptr<Texture> t) {
    Quad2D q = textured(r, std::move(t), false);
    q.cornerRadius = radius;
    return q;
  };
  struct Case {
    const char* name;
    Quad2D below, above;
    int belowDrawnAs;  // quads
  };
  // The inner rectangle is set in by 12 pixels on each side, so a strip of the panel shows all
  // around it.
  const Rect wide{40, 30, 240, 180}, inside{52, 42, 216, 156};
  Quad2D tinted = above(inside, 10, picture);
  // Even a tint of 0.99 lets a little of the panel through, so nothing may be cut.
  tinted.color.a = 0.99f;
  Quad2D turned = above(inside, 10, picture);
  turned.rotationDegrees = 5;
  Quad2D turnedPanel = panel(wide, 16);
  turnedPanel.rotationDegrees = 3;
  // An inset quad leaves strips above, below, left and right: 4. The flat panel at the top right
  // covers x from 200 and y down to 140 of the wide picture, leaving a strip on the left and one
  // below: 2. The other cases must leave the lower quad whole: 1.
  const Case cases[] = {
      {"a rounded panel under a rounded picture", panel(wide, 16), above(inside, 10, picture), 4},
      {"a picture under a flat panel over its top right", textured(wide, picture, false),
       above({200, 20, 100, 120}, 0, nullptr), 2},
      {"a rounded panel under a flat one, both then joining the icon's atlas", panel(wide, 16),
       above(inside, 10, nullptr), 4},
      {"under a tinted picture", panel(wide, 16), tinted, 1},
      {"under a see-through picture", panel(wide, 16), above(inside, 10, seeThrough), 1},
      {"under a turned picture", panel(wide, 16), turned, 1},
      {"a turned panel", turnedPanel, above(inside, 10, picture), 1},
      {"under a small picture", panel(wide, 16), above({60, 60, 30, 30}, 0, picture), 1},
      {"under a picture at no real place", panel(wide, 16), above({NAN, 42, 216, 156}, 0, picture),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Layers : OverlayLayer {
      Quad2D below, above;
      std::shared_ptr<Texture> between;  // drawn first, off screen: nothing is cut
      std::shared_ptr<Texture> atlas = atlasLike();
      int overlayOrder() const override { return kOverlayCanvases; }
      void drawOverlay(Draw2D& d) override {
        d.quad(below);
        if (between) d.quad(textured({-10, -10, 2, 2}, between, false));
        d.quad(above);
        // An icon after: flat quads still waiting join its atlas at its white point.
        d.quad(textured({290, 210, 20, 20}, atlas, false, {0.5f, 0.5f, 0.5f, 0.5f}));
      }
    } layer;
    layer.below = c.below;
    layer.above = c.above;
    auto cut = drawn(display, layer);
    // Saved now, because the next render replaces the stats.
    int cutTriangles = display.stats().triangles;
    const uint8_t red[4] = {255, 0, 0, 255};
    layer.between = Texture::fromPixels(1, 1, red);
    auto whole = drawn(display, layer);
    ASSERT_TRUE(cut && whole);
    // The pieces of the lower quad plus the upper quad and the icon, two triangles each: four
    // pieces give (4 + 2) * 2 = 12.
    EXPECT_EQ(cutTriangles, (c.belowDrawnAs + 2) * 2);
    // Lower, between, upper and icon, all whole; the quad off screen is counted too.
    EXPECT_EQ(display.stats().triangles, 4 * 2);
    int worst = 0;
    for (size_t i = 0; i < cut->rgba.size(); ++i)
      worst = std::max(worst, std::abs(cut->rgba[i] - whole->rgba[i]));
    EXPECT_LE(worst, 1);
  }
}

// A picture whose texels land one on each pixel shows each texel as it is; one stretched, or
// shifted by part of a texel, blends neighbouring texels as before.
TEST(QuadBatch, APictureShowsItsTexelsOnePerPixelAndBlendsThemOtherwise) {
  World world;
  Display& display = test::openHeadless(world, 120, 40);
  ASSERT_TRUE(display.hasRenderer());
  // Black, white, red, blue along a row.
  const uint8_t row[16] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
  auto texture = Texture::fromPixels(4, 1, row, true);
  struct Case {
    const char* name;
    Rect rect, uv;
    int x;          // the pixel looked at
    float r, g, b;  // its colour
  };
  // The third case shows one pixel whose centre falls at u = 0.125 + 0.125 = 0.25, the border
  // between black and white, so it is half grey. In the last, pixel 60 of 120 over half the
  // texture lands at about u = 0.25 as well.
  for (Case c :
       {Case{"one per pixel", {10, 10, 4, 1}, {0, 0, 1, 1}, 11, 1, 1, 1},
        Case{"one per pixel, the last", {10, 10, 4, 1}, {0, 0, 1, 1}, 13, 0, 0, 1},
        Case{"half a texel in", {10, 10, 1, 1}, {0.125f, 0, 0.25f, 1}, 10, 0.5f, 0.5f, 0.5f},
        Case{"stretched", {0, 10, 120, 1}, {0, 0, 0.5f, 1}, 60, 0.5f, 0.5f, 0.5f}}) {
    SCOPED_TRACE(c.name);
    OneQuad layer;
    layer.q = textured(c.rect, texture, false, c.uv);
    auto img = drawn(display, layer);
    ASSERT_TRUE(img);
    Color got = img->color(c.x, 10);
    EXPECT_NEAR(got.r, c.r, 0.04f);
    EXPECT_NEAR(got.g, c.g, 0.04f);
    EXPECT_NEAR(got.b, c.b, 0.04f);
  }
}

TEST(Texture, KnowsWhetherEveryTexelIsOpaque) {
  World world;
  // Opened only for its GL context, without which no texture can be made.
  test::openHeadless(world, 16, 16);
  const uint8_t solid[8] = {9, 9, 9, 255, 9, 9, 9, 255}, seeThrough[4] = {9, 9, 9, 254};
  auto t = Texture::fromPixels(2, 1, solid);
  EXPECT_TRUE(t->opaque());
  // One texel with alpha 254 is enough to lose the flag, though the other is still solid.
  t->setRegion(1, 0, 1, 1, seeThrough);
  EXPECT_FALSE(t->opaque());
  // Replacing all the pixels must work the flag out afresh, not just keep it lost.
  t->setPixels(solid);
  EXPECT_TRUE(t->opaque());
  EXPECT_FALSE(Texture::fromPixels(2, 1, nullptr)->opaque()) << "its pixels are unknown";
  EXPECT_FALSE(Texture::renderTarget(2, 1)->opaque()) << "until a camera clears it";
}

}  // namespace
}  // namespace dv
