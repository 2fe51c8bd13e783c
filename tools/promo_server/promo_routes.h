#pragma once

#include <httplib.h>

#include <string>

#include "tools/promo_server/promo_catalog.h"

namespace dv::promo {

// Serves the list at /games.json, each game's icon at /icons/<slug>.png and answers its
// /hit/<slug> link.
void addPromoRoutes(httplib::Server& server);

}  // namespace dv::promo
