/*
 * Builds the ad test screen on one canvas: a background, a title, a column of buttons and a reward
 * counter. The SampleScene behaviour sits on the canvas object, and each button calls one of its
 * methods. The column comes from a table, so a new button needs only a new row there, and the
 * counter moves down to make room.
 */
#include "scenes/sample_scene.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_style.h"
#include "game/monetisation/sample_scene.h"

namespace dv {

void buildSampleScene(World& world) {
  namespace style = ui_style;
  Canvas& canvas = ui::canvas(world, "SampleCanvas");
  SceneObject& root = canvas.object();
  auto& screen = root.addBehaviour<game::SampleScene>();
  ui::image(root, "Background", Layout::fill(), Color::hex(0x3A5166)).raycastTarget = false;

  // The banners come at the bottom centre and the left middle: the title keeps to the top
  // left and the controls to the right, clear of both.
  Text& title = ui::text(root, "Title", Layout::at({0, 1}, {60, -40}, {800, 80}).inSafeArea(),
                         "Ad test screen", style::kTitleSize);
  title.bold = true;
  title.align = HorizontalAlign::Left;
  struct Entry {
    const char* name;
    const char* label;
    const char* handler;
    // A pointer to member lets one loop wire every button, with the object supplied at the call.
    void (game::SampleScene::*call)();
    Color color;
  };
  const Entry entries[] = {
      {"BannerButton", "Show banner", "ShowMainBanner", &game::SampleScene::ShowMainBanner,
       style::kConfirm},
      {"RectBannerButton", "Show MRec", "ShowRectBanner", &game::SampleScene::ShowRectBanner,
       style::kConfirm},
      {"InterstitialButton", "Interstitial", "ShowInterstitial",
       &game::SampleScene::ShowInterstitial, style::kCoins},
      {"RewardedButton", "Rewarded video", "ShowRewarded", &game::SampleScene::ShowRewarded,
       style::kCoins},
      {"HideButton", "Hide banners", "HideBanner", &game::SampleScene::HideBanner, style::kCancel},
  };
  constexpr float kHeight = style::kTouchTarget, kGap = 28;
  // The offset from the top edge, growing more negative down the screen. After five buttons it is
  // -40 - 5 * (kHeight + kGap), which is where the reward row goes.
  float y = -40;
  for (const auto& e : entries) {
    // The method pointer is copied into the lambda because the table is gone by the time a button
    // is tapped; the behaviour is held by reference and has to outlive the button.
    Button& b = ui::button(root, e.name, Layout::at({1, 1}, {-60, y}, {560, kHeight}).inSafeArea(),
                           e.color, e.handler, [&screen, call = e.call] { (screen.*call)(); });
    ui::label(b, e.label, style::kBodySize, style::kDarkText);
    y -= kHeight + kGap;
  }
  ui::text(root, "RewardLabel", Layout::at({1, 1}, {-320, y}, {300, kHeight}).inSafeArea(),
           "Rewards", style::kBodySize, Color::hex(0xA9B1BA))
      .align = HorizontalAlign::Left;
  Text& count =
      ui::text(root, "RewardText", Layout::at({1, 1}, {-60, y}, {240, kHeight}).inSafeArea(), "0",
               style::kBodySize);
  count.bold = true;
  count.align = HorizontalAlign::Right;
  // Gives the behaviour the text that shows the count, which reads "0" until something changes it.
  screen.rewardText = &count;
}

}  // namespace dv
