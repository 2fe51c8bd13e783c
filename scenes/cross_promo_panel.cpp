/*
 * Builds the more-games panel in code and ties it to the keeper that runs it. The keeper gets its
 * icon places and panel while the build is still open. Each scene's button then joins through a
 * small link behaviour, which registers it on creation and withdraws it on destruction.
 */
#include "scenes/cross_promo_panel.h"

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/monetisation/server_icon_ad.h"
#include "game/monetisation/ts_icon_ads.h"
#include "scenes/frontend_ui.h"

namespace dv {

namespace {

using namespace ui_style;
using game::ServerIconAD;

// Over the scenes' own canvases, the menu's fade cover (10) included.
constexpr int kSortOrder = 20;
// Five icons of 240 with four gaps of 48 take 1392 of the panel's 1560 width; a sixth would need
// 1680.
constexpr int kPlaces = 5;
constexpr Vec2 kPanelSize{1560, 720};
constexpr Vec2 kIconSize{240, 240};
constexpr float kIconGap = 48;

// Keeps the keeper's more-games button pointing at a live button.
class MoreGamesButtonLink : public Behaviour {
 public:
  // Looks for the keeper once: a button created before it stays unlinked.
  void onCreate() override {
    if (ServerIconAD* keeper = ServerIconAD::serverAdInstance) keeper->moreGamesButton = &object();
  }
  void onDestroyed() override {
    ServerIconAD* keeper = ServerIconAD::serverAdInstance;
    // If another button has registered since, this one leaves it alone and does not close the
    // panel.
    if (!keeper || keeper->moreGamesButton != &object()) return;
    keeper->moreGamesButton = nullptr;
    keeper->HideAdsPanel();
  }
};

ServerIconAD& buildKeeper(World& world) {
  SceneObject& canvas = ui::canvas(world, "CrossPromotionCanvas", kSortOrder).object();
  // On the canvas and not on the panel, which is switched off below, so hiding the panel leaves
  // the keeper's own object active.
  auto& keeper = canvas.addBehaviour<ServerIconAD>();
  // The close button's action copies this pointer, since it runs long after this function has
  // returned.
  ServerIconAD* k = &keeper;

  SceneObject& panel = ui::group(canvas, "AdsPanel", Layout::fill());
  ui::backdrop(panel);
  Image& card =
      ui::panel(panel, "Panel", Layout::at({0.5f, 0.5f}, {0, 0}, kPanelSize), kPanel.withAlpha(1));
  Text& title = ui::text(card.object(), "Title", Layout::at({0.5f, 1}, {0, -40}, {1400, 90}),
                         "MORE GAMES", kTitleSize);
  title.bold = true;
  ui::text(card.object(), "Hint", Layout::at({0.5f, 1}, {0, -135}, {1400, 50}),
           "More farm fun from our studio. Tap a game to see it in the store.", kSmallSize,
           Color::hex(0xCFE3F2));
  for (int i = 0; i < kPlaces; ++i) {
    Image& icon =
        ui::image(card.object(), "Icon" + std::to_string(i),
                  frontend_ui::rowSlot(i, kPlaces, kIconSize, kIconGap, 20), Color{1, 1, 1, 1});
    icon.object().addBehaviour<Button>();
    // The place number equals the icon's position in iconsPlacements, 0 to 4, so both must follow
    // the same order.
    icon.object().addBehaviour<game::TSIconAds>().indexOfAd = i;
    keeper.iconsPlacements.push_back(&icon.object());
  }
  frontend_ui::labelButton(
      card.object(), "Cancel", Layout::at({0.5f, 0}, {0, 50}, {340, kTouchTarget}), kCancel,
      "CancelMoreGames()", [k] { k->CancelMoreGames(); }, "CLOSE");
  panel.setActive(false);
  keeper.AdsPanel = &panel;
  return keeper;
}

}  // namespace

ServerIconAD& createCrossPromotion(World& world) {
  ServerIconAD* keeper = nullptr;
  // The keeper starts when the build ends, with its panel and icon places in hand.
  world.build([&] { keeper = &buildKeeper(world); });
  // Relies on build having run its function before returning; until then the pointer is null.
  return *keeper;
}

void linkMoreGamesButton(SceneObject& button) {
  button.addBehaviour<MoreGamesButtonLink>();
}

}  // namespace dv
