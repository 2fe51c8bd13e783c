/*
 * Registers the list, icon and hit routes; the list is built anew for each request, while icons
 * are painted once, at registration.
 */
#include "tools/promo_server/promo_routes.h"

#include "tools/promo_server/png_file.h"
#include "tools/promo_server/promo_catalog.h"

namespace dv::promo {

void addPromoRoutes(httplib::Server& server) {
  server.Get("/games.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(promoList(), "application/json");
  });
  for (const PromoGame& g : promoGames()) {
    std::string slug(g.slug);
    std::string png = pngFile(kIconSize, kIconSize, paintIcon(g.art, kIconSize));
    // The handler keeps its own copy of the bytes, because png ends with this pass of the loop.
    server.Get("/icons/" + slug + ".png", [png](const httplib::Request&, httplib::Response& res) {
      res.set_content(png, "image/png");
    });
    server.Get("/hit/" + slug,
               [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  }
}

}  // namespace dv::promo
