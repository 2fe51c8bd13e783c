#pragma once

#include <httplib.h>

namespace dv::promo {

// Icons are served at this size, in pixels.
constexpr int kIconSize = 192;

// Serves the list at /games.json, each game's icon at /icons/<slug>.png and answers its
// /hit/<slug> link.
void addPromoRoutes(httplib::Server& server);

}  // namespace dv::promo
