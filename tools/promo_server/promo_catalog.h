#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tools/promo_server/icon_art.h"

namespace dv::promo {

// Icons are served at this size, in pixels.
constexpr int kIconSize = 192;

// One game of the studio on the cross-promotion list.
struct PromoGame {
  int id;
  std::string_view title;
  std::string_view slug;  // names its icon: /icons/<slug>.png
  std::string_view bundleId;
  IconArt art;
  bool active;  // a retired game stays on the list, switched off
};

// The studio's games in list order, Dairy Valley itself among them (the game leaves itself
// out).
std::span<const PromoGame> promoGames();

// The list as the game reads it: a JSON array of flat records with nothing between one
// record and the next but a comma. Its links are relative to the list's own address
// ("icons/tractor-rush.png"), so that they hold under whatever name the server is reached by.
std::string promoList();

}  // namespace dv::promo
