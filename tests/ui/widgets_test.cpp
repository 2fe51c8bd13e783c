/*
 * Checks images, text, GUI passes, icons and UTF-8 decoding through what they compute and the
 * quads they submit. The fixture tests put a widget under `hud`, let frames run where time
 * matters, and read the quads that draw() records. Positions are worked out by hand from the
 * 1920x1080 screen, whose centre is (960, 540). Icons and UTF-8 need no world, so those tests call
 * their functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "engine/core/inspector.h"
#include "engine/tween/tween.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/gui.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_fill.h"
#include "engine/ui/utf8.h"
#include "tests/ui/ui_fixture.h"

namespace dv {
namespace {

using Widgets = UiTest;

TEST_F(Widgets, FillAmountsStayWithinZeroAndOne) {
  Image& bar = ui::image(*hud, "Bar", Layout::fill(), ui_style::kCoins);
  // NaN has its own case because comparisons with it are false: a plain std::clamp would hand it
  // back unchanged, while here it must read as 0.
  const std::pair<float, float> cases[] = {{0.3f, 0.3f},
                                           {-0.5f, 0},
                                           {1.7f, 1},
                                           {1, 1},
                                           {0, 0},
                                           {std::numeric_limits<float>::quiet_NaN(), 0},
                                           {std::numeric_limits<float>::infinity(), 1}};
  for (auto [set, read] : cases) {
    bar.setFill(set);
    EXPECT_FLOAT_EQ(bar.fill(), read) << set;
  }
  // The console writes through the same clamp.
  Inspector in("fill");
  bar.inspect(in);
  // An ASSERT, as the next line dereferences the result.
  ASSERT_TRUE(in.result());
  EXPECT_TRUE(in.result()->set(Value::number(3)));
  EXPECT_FLOAT_EQ(bar.fill(), 1);
  // A fill adds up over frames but never passes the top.
  bar.setFill(0.9f);
  // Each step adds 0.3 / 60 * 20 = 0.1, so from 0.9 the second and third steps would pass 1
  // without the clamp.
  for (int i = 0; i < 3; ++i) bar.setFill(bar.fill() + 0.3f * (1.0f / 60) * 20);
  EXPECT_FLOAT_EQ(bar.fill(), 1);
}

TEST_F(Widgets, TweenFillAnimatesFromTheCurrentValueAndStaysInRange) {
  Image& bar = ui::image(*hud, "Bar", Layout::fill(), ui_style::kCoins);
  bar.setFill(0);
  // The target 2 lies outside the range on purpose, so the end value shows the clamp.
  tweenFill(bar, 2, 1).setEase(Ease::Linear);
  // Fifteen frames are a quarter of a second. The linear fill is then about 0.25 if the target is
  // cut to 1, or 0.5 if only the written value is; both pass the check.
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_GT(bar.fill(), 0.2f);
  EXPECT_LE(bar.fill(), 1);
  // With these, 75 frames or 1.25 s have run, which is past the end of the tween.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_FLOAT_EQ(bar.fill(), 1);
}

TEST_F(Widgets, APartlyFilledImageDrawsItsFillAndMethod) {
  Image& bar =
      ui::image(*hud, "Bar", Layout::at({0.5f, 0.5f}, {0, 0}, {400, 40}), ui_style::kCoins);
  bar.fillMethod = FillMethod::Radial;
  bar.setFill(0.25f);
  bar.cornerRadius = 20;
  auto quads = draw();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].fill, 0.25f);
  // The radial method reaches the renderer as axis 2.
  EXPECT_EQ(quads[0].fillAxis, 2);
  EXPECT_FLOAT_EQ(quads[0].cornerRadius, 20);
  bar.setFill(0);
  // An empty fill submits no quad at all, not one with a fill of zero.
  EXPECT_TRUE(draw().empty());
}

class Texts : public UiTest {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no test goes on to count glyphs without
    // its font.
    if (!uiFont(false) || !uiFont(true)) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  // The default rectangle is centred on the screen and spans x 660 to 1260 and y 440 to 640.
  Text& text(const char* s, Vec2 size = {600, 200}) {
    return ui::text(*hud, "Title", Layout::at({0.5f, 0.5f}, {0, 0}, size), s, 64);
  }
};

TEST_F(Texts, GlyphsAreAlphaQuadsCentredInTheRectangle) {
  Text& t = text("Level 1");
  auto quads = draw();
  ASSERT_EQ(quads.size(), 6u);  // the space draws nothing
  // The limits start far outside the screen, so the first quad replaces all four.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const auto& q : quads) {
    EXPECT_TRUE(q.alphaTexture);
    ASSERT_TRUE(q.texture);
    EXPECT_EQ(q.rect.x, std::round(q.rect.x));  // whole pixels stay crisp
    left = std::min(left, q.rect.x);
    right = std::max(right, q.rect.xMax());
    top = std::min(top, q.rect.y);
    bottom = std::max(bottom, q.rect.yMax());
  }
  EXPECT_NEAR((left + right) / 2, 960, 4);
  // The vertical tolerance is wider because no glyph here goes below the baseline, so the ink need
  // not sit in the middle of its line.
  EXPECT_NEAR((top + bottom) / 2, 540, 12);
  EXPECT_LT(right - left, 600);
  t.align = HorizontalAlign::Left;
  // The left edge is 960 - 300 = 660; the tolerance leaves room for the space beside the first
  // glyph.
  EXPECT_NEAR(draw().front().rect.x, 660, 8);
}

TEST_F(Texts, LongTextWrapsIntoLinesAndAnOutlineDrawsUnderEachGlyph) {
  Text& t = text("Drive the tractor to the barn before the time runs out", {500, 400});
  std::set<float> baselines;
  auto plain = draw();
  // No letter of this text has a descender, so the bottom of a quad lies at or near the baseline
  // of its line.
  for (const auto& q : plain) baselines.insert(q.rect.yMax());
  EXPECT_GE(baselines.size(), 3u);
  for (const auto& q : plain) {
    // Half the 500 wide rectangle on each side of 960, with one pixel for rounding.
    EXPECT_GE(q.rect.x, 960 - 250 - 1);
    EXPECT_LE(q.rect.xMax(), 960 + 250 + 1);
  }
  t.outlineWidth = 3;
  auto outlined = draw();
  ASSERT_EQ(outlined.size(), plain.size() * 2);
  // The first quad submitted has the outline's colour, so the outline lies beneath its glyph.
  EXPECT_EQ(outlined.front().color, t.outlineColor);
  EXPECT_GT(outlined.front().rect.width, plain.front().rect.width);
}

TEST_F(Texts, TheAtlasIsBakedAtTheScreenSize) {
  // Set before the text is made and drawn, so that layout and baking both see the smaller screen;
  // the fixture's destructor sets the size for later tests.
  Screen::width = 1280;
  Screen::height = 720;
  text("8");
  auto quads = draw();
  ASSERT_EQ(quads.size(), 1u);
  // 64 reference pixels at two thirds: a digit about 43 * 0.73 pixels tall, drawn 1:1.
  EXPECT_NEAR(quads[0].uv.height * glyphAtlas().height(), quads[0].rect.height, 0.01);
  // 64 * 2 / 3 is about 43, and 43 * 0.73 about 31.4 pixels.
  EXPECT_NEAR(quads[0].rect.height, 43 * 0.73f, 3);
}

// Counts its passes and covers the screen with one half transparent quad, so a test can tell a new
// pass from a repeated drawing.
class CoverBehaviour : public Behaviour {
 public:
  void onGuiPass() override {
    ++passes;
    gui::drawTexture({0, 0, float(gui::screenWidth()), float(gui::screenHeight())}, nullptr,
                     {0, 0, 0, 0.5f});
  }
  int passes = 0;
};

TEST_F(Widgets, AGuiPassRunsOnceAFrameAndADrawOutsideTheFrameShowsItAgain) {
  auto& cover = world.createObject("Fade").addBehaviour<CoverBehaviour>();
  frame();
  frame();
  EXPECT_EQ(cover.passes, 2);  // no display drew: the frame's end ran it
  QuadRecorder r;
  ui.overlays()[1]->drawOverlay(r);  // a screenshot between frames
  // The count stays at 2 although the quad is drawn: the overlay shows what the last pass recorded
  // and does not call onGuiPass again.
  EXPECT_EQ(cover.passes, 2);
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].rect, (Rect{0, 0, 1920, 1080}));
  // Confirms that index 1, used above, is the GUI pass.
  EXPECT_EQ(ui.overlays()[1]->overlayOrder(), kOverlayGuiPass);
}

TEST(Icons, EachIconIsItsOwnFilledShape) {
  const Icon all[] = {Icon::Speaker,       Icon::SpeakerOff, Icon::Note,      Icon::Vibration,
                      Icon::Lock,          Icon::Coin,       Icon::Gear,      Icon::ArrowLeft,
                      Icon::ArrowRight,    Icon::ArrowUp,    Icon::ArrowDown, Icon::Home,
                      Icon::Replay,        Icon::Play,       Icon::Pause,     Icon::TurnPhone,
                      Icon::SteeringWheel, Icon::Handbrake,  Icon::SwapSides};
  constexpr int kSize = 64;
  std::set<size_t> seen;  // by a hash of the pixels
  for (Icon icon : all) {
    auto px = iconPixels(icon, kSize);
    ASSERT_EQ(px.size(), size_t(kSize * kSize * 4));
    double cover = 0;
    bool soft = false;
    for (int i = 0; i < kSize * kSize; ++i) {
      // Pixels are four bytes with alpha last. The sum divided by the 4096 pixels is the covered
      // share of the icon, which must be neither nearly blank nor nearly solid.
      cover += px[i * 4 + 3] / 255.0;
      soft |= px[i * 4 + 3] > 0 && px[i * 4 + 3] < 255;
    }
    cover /= kSize * kSize;
    EXPECT_GT(cover, 0.08) << static_cast<int>(icon);
    EXPECT_LT(cover, 0.7) << static_cast<int>(icon);
    EXPECT_TRUE(soft) << "antialiased edges " << static_cast<int>(icon);
    std::string_view bytes(reinterpret_cast<const char*>(px.data()), px.size());
    // insert() reports false for a hash already in the set, so two icons with the same pixels fail
    // here.
    EXPECT_TRUE(seen.insert(std::hash<std::string_view>{}(bytes)).second) << static_cast<int>(icon);
  }
  // Left is right mirrored.
  auto l = iconPixels(Icon::ArrowLeft, kSize), r = iconPixels(Icon::ArrowRight, kSize);
  // Counts pixels whose alpha differs by more than 40 from the mirrored one (column 0 against
  // column 63). Fewer than 16 may, which leaves room for edge rounding.
  int differ = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      differ += std::abs(l[(y * kSize + x) * 4 + 3] - r[(y * kSize + kSize - 1 - x) * 4 + 3]) > 40;
  EXPECT_LT(differ, kSize / 4);
}

TEST(Utf8, DecodesTextAndReplacesMalformedBytes) {
  // One, two and three byte sequences.
  EXPECT_EQ(decodeUtf8("Aé€"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
  EXPECT_EQ(decodeUtf8("a\xC3"), (std::vector<uint32_t>{'a', 0xFFFD}));        // cut short
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // overlong
  // These bytes would decode to 0xD800. Just the first code point is checked, so the number of
  // replacements is left open.
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80").front(), 0xFFFDu);                      // surrogate
}

}  // namespace
}  // namespace dv
