// Writes the browser page's pictures into a folder: the game's own icon at the sizes phones
// install, and full-bleed for launchers that cut their own shape; and the cross-promotion list
// as the promo server serves it, its icons beside it (games.json, icons/<slug>.png), so that a
// plain static host serves the more-games panel too.
//   web-icons DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/promo_server/icon_art.h"
#include "tools/promo_server/png_file.h"
#include "tools/promo_server/promo_catalog.h"

namespace {

struct AppIcon {
  const char* file;
  int size;
  dv::promo::IconShape shape;
};

// The names the page's manifest gives.
constexpr AppIcon kIcons[] = {
    {"icon-192.png", 192, dv::promo::IconShape::Rounded},
    {"icon-512.png", 512, dv::promo::IconShape::Rounded},
    {"icon-maskable-192.png", 192, dv::promo::IconShape::FullBleed},
    {"icon-maskable-512.png", 512, dv::promo::IconShape::FullBleed},
};

bool writeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
  if (out) return true;
  std::fprintf(stderr, "web-icons: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web-icons DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  for (const AppIcon& icon : kIcons) {
    std::string png =
        dv::promo::pngFile(icon.size, icon.size,
                           dv::promo::paintIcon(dv::promo::IconArt::Dairy, icon.size, icon.shape));
    if (!writeFile(dir + "/" + icon.file, png)) return 1;
  }
  // The list's links are relative to it: "icons/..." is beside it.
  if (!writeFile(dir + "/games.json", dv::promo::promoList())) return 1;
  std::error_code error;
  std::filesystem::create_directories(dir + "/icons", error);
  for (const dv::promo::PromoGame& game : dv::promo::promoGames()) {
    std::string png = dv::promo::pngFile(dv::promo::kIconSize, dv::promo::kIconSize,
                                         dv::promo::paintIcon(game.art, dv::promo::kIconSize));
    if (!writeFile(dir + "/icons/" + std::string(game.slug) + ".png", png)) return 1;
  }
  return 0;
}
