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
// record and the next but a comma. baseUrl is where this server answers
// ("http://127.0.0.1:8642"); the icon addresses are absolute under it.
std::string promoList(std::string_view baseUrl);

}  // namespace dv::promo
