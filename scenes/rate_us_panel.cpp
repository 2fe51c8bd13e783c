#include "scenes/rate_us_panel.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/frontend/rate_us_script.h"
#include "scenes/frontend_ui.h"

namespace dv::farm {

namespace {
using namespace ui_style;

constexpr int kPeriod = 4;  // gameplay-scene starts between two prompts
// Over the HUD's canvas (0), under the loading canvas (10) that covers a scene change.
constexpr int kSortOrder = 5;
// A little larger than the start popup it may open over, so that this covers it whole.
constexpr Vec2 kPopupSize{1180, 660};
constexpr Vec2 kButton{380, kTouchTarget};
}  // namespace

game::RateUsScript& buildRateUsPanel(World& world) {
  SceneObject& canvas = ui::canvas(world, "RateUsCanvas", kSortOrder).object();
  auto& prompt = canvas.addBehaviour<game::RateUsScript>();
  prompt.isCounterBased = true;
  prompt.afterHowMuchIteration = kPeriod;

  frontend_ui::Dialog popup =
      frontend_ui::dialog(canvas, "rateUsPopUp", "ENJOYING THE FARM?",
                          "If Dairy Valley makes your day, please rate it in the store. "
                          "It only takes a moment.",
                          kPopupSize);
  prompt.rateUsPopUp = popup.root;
  // The prompt makes the backdrop take taps when it opens the popup.
  prompt.blackTexture = popup.root->findChild("Backdrop")->get<Image>();
  prompt.blackTexture->raycastTarget = false;

  game::RateUsScript* p = &prompt;
  frontend_ui::labelButton(
      *popup.panel, "Later", frontend_ui::rowSlot(0, 2, kButton, 60, 60, {0.5f, 0}), kCancel,
      "WillRateUsLaterButton", [p] { p->WillRateUsLaterButton(); }, "LATER");
  frontend_ui::labelButton(
      *popup.panel, "Rate", frontend_ui::rowSlot(1, 2, kButton, 60, 60, {0.5f, 0}), kCoins,
      "rateUsButton", [p] { p->rateUsButton(); }, "RATE US");
  return prompt;
}

}  // namespace dv::farm
