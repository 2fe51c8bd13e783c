/*
 * Renders a small UI offscreen and checks two things about drawing from a shared atlas: how many
 * draw calls a frame takes, and that an icon taken from the atlas gives the same pixels as one
 * from a texture of its own. The fixture opens a 480 x 270 display and hands it the UI's overlay
 * layers, after which tests build elements under one canvas and render to an image. Without an
 * offscreen renderer the tests are skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/icon_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/render/test_scene.h"

namespace dv {
namespace {

// A UI world drawn by a real offscreen display.
class DrawnUi : public ::testing::Test {
 protected:
  void SetUp() override {
    display = &test::openHeadless(world, 480, 270);
    // The skip returns from SetUp at once, so canvas stays null, and GoogleTest does not run the
    // test body that would use it.
    if (!display->hasRenderer()) GTEST_SKIP() << "no offscreen GL here";
    for (OverlayLayer* layer : ui.overlays()) display->addOverlay(layer);
    canvas = &ui::canvas(world, "Canvas").object();
  }
  void TearDown() override {
    // TearDown runs after a skip too, when no layer was added. Otherwise the layers come off the
    // display while the world that owns the UI still exists.
    if (display && display->hasRenderer())
      for (OverlayLayer* layer : ui.overlays()) display->removeOverlay(layer);
  }

  World world;
  // Initialised from world, so it must stay declared after it.
  UiSystem& ui = world.service<UiSystem>();
  Display* display = nullptr;
  SceneObject* canvas = nullptr;
};

TEST_F(DrawnUi, PanelsTextOfTwoSizesAndIconsDrawInOneCall) {
  SceneObject& card =
      ui::panel(*canvas, "Card", Layout::at({0.5f, 0.5f}, {0, 0}, {1600, 900})).object();
  ui::text(card, "Title", Layout::at({0.5f, 1}, {0, -60}, {1400, 120}), "Level Complete",
           ui_style::kTitleSize)
      .outlineWidth = 3;
  ui::text(card, "Body", Layout::at({0.5f, 0.5f}, {0, 80}, {1400, 100}), "Milk delivered",
           ui_style::kSmallSize);
  const Icon icons[] = {Icon::Home, Icon::Replay, Icon::Play};
  for (int i = 0; i < 3; ++i) {
    SceneObject& pad =
        ui::panel(card, "Pad" + std::to_string(i),
                  Layout::at({0.5f, 0}, {(i - 1) * 300.f, 120}, {200, 200}), ui_style::kConfirm)
            .object();
    ui::icon(pad, "Icon", Layout::fill(30), icons[i]);
  }
  ASSERT_TRUE(display->renderToImage());
  // The card, both texts, the pads and their icons, all from the UI's atlas.
  EXPECT_EQ(display->stats().drawCalls, 1);

  // A picture between them splits the run: the quads after it join the atlas again.
  const uint8_t blue[4] = {0, 0, 255, 255};
  ui::image(card, "Photo", Layout::at({0, 0}, {100, 100}, {100, 100}), {1, 1, 1, 1},
            Texture::fromPixels(1, 1, blue));
  ui::icon(card, "Coin", Layout::at({1, 0}, {-100, 100}, {100, 100}), Icon::Coin);
  ASSERT_TRUE(display->renderToImage());
  // One call for the atlas quads before the photo, one for the photo's own texture, and one for
  // the coin after it.
  EXPECT_EQ(display->stats().drawCalls, 3);
}

struct FillCase {
  const char* name;
  FillMethod method;
  float fill;
  float cornerRadius;
  Rect uv;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class IconFromTheAtlas : public DrawnUi, public ::testing::WithParamInterface<FillCase> {};

// The same icon through the atlas and through a texture of its own shows the same pixels.
TEST_P(IconFromTheAtlas, LooksAsItsOwnTextureDid) {
  const FillCase& c = GetParam();
  auto alone = iconAtlas().iconSize();
  std::vector<uint8_t> pixels = iconPixels(Icon::Gear, alone);
  auto own = Texture::fromPixels(alone, alone, pixels.data(), true);
  Image& image = ui::icon(*canvas, "Gear", Layout::at({0.5f, 0.5f}, {0, 0}, {900, 900}), Icon::Gear,
                          ui_style::kCoins);
  image.fillMethod = c.method;
  image.setFill(c.fill);
  image.cornerRadius = c.cornerRadius;
  image.uv = c.uv;
  auto fromAtlas = display->renderToImage();
  // The same Image is drawn again with only its source changed, so fill, corners and tint cannot
  // account for a difference.
  image.icon.reset();
  image.sprite = own;
  auto fromOwn = display->renderToImage();
  ASSERT_TRUE(fromAtlas && fromOwn);
  int differ = 0, inked = 0;
  for (size_t i = 0; i < fromOwn->rgba.size(); ++i) {
    // Compared byte by byte, with a difference of up to 3 out of 255 let through for rounding.
    int d = std::abs(fromOwn->rgba[i] - fromAtlas->rgba[i]);
    differ += d > 3;
    // Every fourth byte is a pixel's red channel, so this counts bright pixels. Without it two
    // blank pictures would compare as equal and pass.
    inked += i % 4 == 0 && fromOwn->rgba[i] > 128;
  }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(inked, 500);  // the gear shows
}

INSTANTIATE_TEST_SUITE_P(
    DrawnUi, IconFromTheAtlas,
    ::testing::ValuesIn(std::vector<FillCase>{
        {"Whole", FillMethod::Horizontal, 1, 0, {0, 0, 1, 1}},
        {"HorizontalHalf", FillMethod::Horizontal, 0.5f, 0, {0, 0, 1, 1}},
        {"VerticalWithCorners", FillMethod::Vertical, 0.7f, 120, {0, 0, 1, 1}},
        {"RadialWithCorners", FillMethod::Radial, 0.6f, 200, {0, 0, 1, 1}},
        {"PartOfTheIcon", FillMethod::Radial, 0.8f, 0, {0.25f, 0.2f, 0.5f, 0.6f}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dv
