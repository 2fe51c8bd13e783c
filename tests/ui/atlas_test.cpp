#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/icon_atlas.h"

namespace dv {
namespace {

struct Box {
  int x0, y0, x1, y1;  // x1, y1 past the end
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

TEST(IconAtlas, PacksEveryIconApartWithTheSamePixelsAndARepeatedEdge) {
  constexpr int kSize = 48;
  IconAtlas atlas(kSize);
  std::vector<Box> cells;  // each icon with its border
  for (int i = 0; i < kIconCount; ++i) {
    Icon icon = static_cast<Icon>(i);
    IconAtlas::Place p = atlas.place(icon);
    Box cell{p.x - 1, p.y - 1, p.x + kSize + 1, p.y + kSize + 1};
    ASSERT_GE(cell.x0, 0) << i;
    ASSERT_GE(cell.y0, 0) << i;
    ASSERT_LE(cell.x1, atlas.width()) << i;
    ASSERT_LE(cell.y1, atlas.height()) << i;
    for (const Box& other : cells) EXPECT_FALSE(cell.overlaps(other)) << i;
    cells.push_back(cell);

    const std::vector<uint8_t> alone = iconPixels(icon, kSize);
    auto atlasPixel = [&](int x, int y) {
      return atlas.pixels().data() + (static_cast<size_t>(p.y + y) * atlas.width() + p.x + x) * 4;
    };
    auto alonePixel = [&](int x, int y) {
      x = std::clamp(x, 0, kSize - 1);
      y = std::clamp(y, 0, kSize - 1);
      return alone.data() + (static_cast<size_t>(y) * kSize + x) * 4;
    };
    int differ = 0;
    // The icon itself, and the border as a texture of the icon alone repeats its edge.
    for (int y = -1; y <= kSize; ++y)
      for (int x = -1; x <= kSize; ++x)
        differ += !std::equal(alonePixel(x, y), alonePixel(x, y) + 4, atlasPixel(x, y));
    EXPECT_EQ(differ, 0) << i;

    Rect uv = atlas.uv(icon);
    EXPECT_FLOAT_EQ(uv.x * atlas.width(), static_cast<float>(p.x)) << i;
    EXPECT_FLOAT_EQ(uv.y * atlas.height(), static_cast<float>(p.y)) << i;
    EXPECT_FLOAT_EQ(uv.width * atlas.width(), static_cast<float>(kSize)) << i;
    EXPECT_FLOAT_EQ(uv.height * atlas.height(), static_cast<float>(kSize)) << i;
  }
}

class GlyphAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = uiFont(false);
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  // The glyph's coverage in the atlas equals its own bitmap, and its gap is empty.
  void expectInPlace(const GlyphAtlas& atlas, const Glyph& g, int px, int outline, int index) {
    GlyphBitmap b = font->rasterise(index, px, outline);
    ASSERT_EQ(g.width, b.width);
    ASSERT_EQ(g.height, b.height);
    int differ = 0;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        differ += atlas.coverage()[(g.atlasY + y) * atlas.width() + g.atlasX + x] !=
                  b.coverage[y * b.width + x];
    EXPECT_EQ(differ, 0) << "glyph " << index << " at " << px << " px, outline " << outline;
  }
  Box box(const Glyph& g) const {
    return {g.atlasX, g.atlasY, g.atlasX + g.width, g.atlasY + g.height};
  }

  Font* font = nullptr;
};

TEST_F(GlyphAtlasTest, HoldsSizesAndOutlinesApartInOneTexture) {
  GlyphAtlas atlas;
  const int eight = font->glyphIndex('8'), a = font->glyphIndex('a');
  struct Want {
    int px, outline, glyph;
  };
  const Want wants[] = {{30, 0, eight}, {64, 0, eight}, {30, 3, eight}, {64, 0, a}, {30, 0, a}};
  std::vector<Glyph> got;
  for (const Want& w : wants) {
    const Glyph* g = atlas.glyph(*font, w.px, w.outline, w.glyph);
    ASSERT_NE(g, nullptr);
    got.push_back(*g);
  }
  auto texture = atlas.texture();
  for (size_t i = 0; i < got.size(); ++i) {
    expectInPlace(atlas, got[i], wants[i].px, wants[i].outline, wants[i].glyph);
    for (size_t k = 0; k < i; ++k) EXPECT_FALSE(box(got[i]).overlaps(box(got[k]))) << i << " " << k;
  }
  EXPECT_GT(got[1].height, got[0].height);    // the larger size
  EXPECT_EQ(got[2].width, got[0].width + 6);  // the outline on each side
  // Asked again: the same place, the same texture.
  const Glyph* again = atlas.glyph(*font, 64, 0, eight);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->atlasX, got[1].atlasX);
  EXPECT_EQ(again->atlasY, got[1].atlasY);
  EXPECT_EQ(atlas.texture(), texture);
  // A size no atlas of this height could hold is refused, not rasterised.
  EXPECT_EQ(atlas.glyph(*font, 100000, 0, eight), nullptr);
  EXPECT_EQ(atlas.glyph(*font, 0, 0, eight), nullptr);
}

// Runs of glyphs as a text draws them: its glyphs looked up, then the texture taken.
struct GlyphRun {
  int px;
  std::vector<int> glyphs;
};

TEST_F(GlyphAtlasTest, GrowsIntoANewTextureLeavingTheOldOneAndEveryPlace) {
  GlyphAtlas atlas(128, 16, 1024);
  std::shared_ptr<Texture> before = atlas.texture();
  const int startHeight = atlas.height();
  std::vector<std::pair<Glyph, GlyphRun>> kept;
  for (int px = 16; atlas.height() == startHeight && px < 64; px += 4) {
    GlyphRun run{px, {font->glyphIndex('W'), font->glyphIndex('g')}};
    for (int index : run.glyphs) {
      const Glyph* g = atlas.glyph(*font, px, 0, index);
      ASSERT_NE(g, nullptr);
      kept.push_back({*g, {px, {index}}});
    }
  }
  ASSERT_GT(atlas.height(), startHeight);
  auto grown = atlas.texture();
  EXPECT_NE(grown, before);
  EXPECT_EQ(before->height(), startHeight);  // the quads sent with it still read it right
  EXPECT_EQ(grown->height(), atlas.height());
  for (const auto& [g, run] : kept) expectInPlace(atlas, g, run.px, 0, run.glyphs[0]);
}

TEST_F(GlyphAtlasTest, AFullAtlasStartsAgainAndMovesTheCurrentRunAlong) {
  constexpr int kWidth = 128, kMaxHeight = 64;
  GlyphAtlas atlas(kWidth, 16, kMaxHeight);
  long area = 0;
  bool moved = false;
  for (int px = 14; px < 32; ++px) {
    GlyphRun run{px, {}};
    for (char c : std::string("adgkmqw")) run.glyphs.push_back(font->glyphIndex(c));
    std::vector<const Glyph*> found;
    std::vector<Glyph> asReturned;
    for (int index : run.glyphs) {
      const Glyph* g = atlas.glyph(*font, px, 0, index);
      ASSERT_NE(g, nullptr) << px;
      found.push_back(g);
      asReturned.push_back(*g);
      area += g->width * g->height;
    }
    atlas.texture();
    for (size_t i = 0; i < found.size(); ++i) {
      expectInPlace(atlas, *found[i], px, 0, run.glyphs[i]);
      moved |= found[i]->atlasX != asReturned[i].atlasX || found[i]->atlasY != asReturned[i].atlasY;
    }
    EXPECT_LE(atlas.height(), kMaxHeight);
  }
  EXPECT_GT(area, kWidth * kMaxHeight);  // more than it holds: it must have started again
  EXPECT_TRUE(moved);                    // at least once in the middle of a run
}

}  // namespace
}  // namespace dv
