#pragma once

#include <httplib.h>

#include <string>

namespace dv::promo {

// Icons are served at this size, in pixels.
constexpr int kIconSize = 192;

// Serves the list at /games.json, each game's icon at /icons/<slug>.png and answers its
// /hit/<slug> link. The list's links point at the address each request came to (a phone on
// the network reaches the server by another name than the loopback), else at baseUrl.
void addPromoRoutes(httplib::Server& server, const std::string& baseUrl);

}  // namespace dv::promo
