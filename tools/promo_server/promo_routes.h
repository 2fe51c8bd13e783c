#pragma once

#include <httplib.h>

#include <string>

#include "tools/promo_server/promo_catalog.h"

namespace dv::promo {

// Serves the list at /games.json, each game's icon at /icons/<slug>.png and answers its
// /hit/<slug> link. The list's links point at the address each request came to (a phone on
// the network reaches the server by another name than the loopback), else at baseUrl.
void addPromoRoutes(httplib::Server& server, const std::string& baseUrl);

}  // namespace dv::promo
