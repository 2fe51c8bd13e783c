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

// Each icon in its own cell, with the icon's pixels and a border repeating its edge, in a
// picture no wider than asked unless one cell is wider.
TEST(IconAtlas, PacksEveryIconApartWithTheSamePixelsAndARepeatedEdge) {
  constexpr int kSize = 48, kCell = kSize + 2;
  struct Case {
    int maxWidth, rows;
  };
  const Case cases[] = {
      {kIconCount * kCell, 1}, {4 * kCell + 10, (kIconCount + 3) / 4}, {10, kIconCount}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxWidth);
    IconAtlas atlas(kSize, c.maxWidth);
    EXPECT_LE(atlas.width(), std::max(c.maxWidth, kCell));
    EXPECT_EQ(atlas.height(), c.rows * kCell);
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
    }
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
  // One glyph of a run a text lays out: its place now and as it was returned.
  struct RunGlyph {
    int index;
    const Glyph* now;
    Glyph asReturned;
    bool moved() const {
      return now->atlasX != asReturned.atlasX || now->atlasY != asReturned.atlasY;
    }
  };
  // Looks up "adgkmqw" at `px` as a text does, then takes the texture; adds their area.
  std::vector<RunGlyph> layOutRun(GlyphAtlas& atlas, int px, long& area) {
    std::vector<RunGlyph> run;
    for (char c : std::string("adgkmqw")) {
      int index = font->glyphIndex(c);
      const Glyph* g = atlas.glyph(*font, px, 0, index);
      if (!g) {
        ADD_FAILURE() << "'" << c << "' at " << px << " px not placed";
        continue;
      }
      run.push_back({index, g, *g});
      area += g->width * g->height;
    }
    atlas.texture();
    return run;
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
    for (const RunGlyph& g : layOutRun(atlas, px, area)) {
      expectInPlace(atlas, *g.now, px, 0, g.index);
      moved |= g.moved();
    }
    EXPECT_LE(atlas.height(), kMaxHeight);
  }
  EXPECT_GT(area, kWidth * kMaxHeight);  // more than it holds: it must have started again
  EXPECT_TRUE(moved);                    // at least once in the middle of a run
}

// The UI's one texture: the icons at the top left, the glyphs on shelves below them, through
// growing and starting again.
TEST_F(GlyphAtlasTest, IconsAndGlyphsShareTheTextureApartThroughEveryStartAgain) {
  constexpr int kWidth = 128, kMaxHeight = 128;
  const IconAtlas icons(12, 100);  // 5 cells a row, 3 rows: 70 x 42
  GlyphAtlas atlas(kWidth, 16, kMaxHeight, &icons);
  const Box iconBlock{0, 0, icons.width(), icons.height()};
  long area = 0;
  bool moved = false;
  std::vector<int> heights;
  for (int px = 10; px < 28; ++px) {
    SCOPED_TRACE(px);
    const std::vector<RunGlyph> run = layOutRun(atlas, px, area);
    heights.push_back(atlas.height());
    const std::vector<uint8_t> rgba = atlas.rgba(0, atlas.height());
    ASSERT_EQ(rgba.size(), static_cast<size_t>(atlas.width()) * atlas.height() * 4);
    // The icons as they were painted, at the same place whatever the glyphs did.
    int iconsDiffer = 0;
    for (int y = 0; y < icons.height(); ++y)
      iconsDiffer += !std::equal(icons.pixels().begin() + y * icons.width() * 4,
                                 icons.pixels().begin() + (y + 1) * icons.width() * 4,
                                 rgba.begin() + y * atlas.width() * 4);
    EXPECT_EQ(iconsDiffer, 0);
    for (int i = 0; i < kIconCount; ++i) {
      IconAtlas::Place p = icons.place(static_cast<Icon>(i));
      Rect uv = atlas.iconUv(static_cast<Icon>(i));
      EXPECT_FLOAT_EQ(uv.x * atlas.width(), static_cast<float>(p.x)) << i;
      EXPECT_FLOAT_EQ(uv.y * atlas.height(), static_cast<float>(p.y)) << i;
      EXPECT_FLOAT_EQ(uv.width * atlas.width(), 12.0f) << i;
      EXPECT_FLOAT_EQ(uv.height * atlas.height(), 12.0f) << i;
    }
    // Each glyph of the run clear of the icons, its coverage in every channel.
    for (const RunGlyph& r : run) {
      const Glyph& g = *r.now;
      EXPECT_FALSE(box(g).overlaps(iconBlock)) << r.index;
      expectInPlace(atlas, g, px, 0, r.index);
      int differ = 0;
      for (int y = g.atlasY; y < g.atlasY + g.height; ++y)
        for (int x = g.atlasX; x < g.atlasX + g.width; ++x) {
          const uint8_t* texel = rgba.data() + (static_cast<size_t>(y) * atlas.width() + x) * 4;
          uint8_t cover = atlas.coverage()[y * atlas.width() + x];
          differ += std::count(texel, texel + 4, cover) != 4;
        }
      EXPECT_EQ(differ, 0) << r.index;
      moved |= r.moved();
    }
    EXPECT_LE(atlas.height(), kMaxHeight);
  }
  EXPECT_GT(heights.back(), heights.front());               // it grew on the way
  EXPECT_GT(area, kWidth * (kMaxHeight - icons.height()));  // and filled up: it started again
  EXPECT_TRUE(moved);                                       // at least once in the middle of a run
}

TEST(GlyphAtlas, WithoutIconsHasNoIconPlace) {
  GlyphAtlas atlas(64, 16, 64);
  Rect uv = atlas.iconUv(Icon::Coin);
  EXPECT_EQ(uv.width, 0);
  EXPECT_EQ(uv.height, 0);
}

}  // namespace
}  // namespace dv
