#pragma once

#include <httplib.h>

#include <string>

namespace dv::promo {

// Icons are served at this size, in pixels.
constexpr int kIconSize = 192;

// Serves the list at /games.json, each game's icon at /icons/<slug>.png and answers its
// /hit/<slug> link. baseUrl is the address the server is reached at, for the list's links.
void addPromoRoutes(httplib::Server& server, const std::string& baseUrl);

}  // namespace dv::promo
