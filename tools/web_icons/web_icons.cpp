// Writes the browser page's app icons into a folder: the game's own icon at the sizes phones
// install, and full-bleed for launchers that cut their own shape.
//   web-icons DIR
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/promo_server/icon_art.h"
#include "tools/promo_server/png_file.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web-icons DIR\n");
    return 2;
  }
  for (const AppIcon& icon : kIcons) {
    std::string path = std::string(argv[1]) + "/" + icon.file;
    std::ofstream out(path, std::ios::binary);
    out << dv::promo::pngFile(
        icon.size, icon.size,
        dv::promo::paintIcon(dv::promo::IconArt::Dairy, icon.size, icon.shape));
    if (!out) {
      std::fprintf(stderr, "web-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
