#include "tools/promo_server/promo_routes.h"

#include <map>

#include "tools/promo_server/png_file.h"
#include "tools/promo_server/promo_catalog.h"

namespace dv::promo {

namespace {

// Where a request reached this server ("http://" and its Host header, when that is a plain
// host name or address with a port), else `fallback`.
std::string requestBase(const httplib::Request& req, const std::string& fallback) {
  std::string host = req.get_header_value("Host");
  bool plain = !host.empty() && host.size() <= 255 &&
               host.find_first_not_of(
                   "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                   "0123456789.-:[]") == std::string::npos;
  return plain ? "http://" + host : fallback;
}

}  // namespace

void addPromoRoutes(httplib::Server& server, const std::string& baseUrl) {
  server.Get("/games.json", [baseUrl](const httplib::Request& req, httplib::Response& res) {
    res.set_content(promoList(requestBase(req, baseUrl)), "application/json");
  });
  for (const PromoGame& g : promoGames()) {
    std::string slug(g.slug);
    std::string png = pngFile(kIconSize, kIconSize, paintIcon(g.art, kIconSize));
    server.Get("/icons/" + slug + ".png", [png](const httplib::Request&, httplib::Response& res) {
      res.set_content(png, "image/png");
    });
    server.Get("/hit/" + slug,
               [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  }
}

}  // namespace dv::promo
