#include "app/flags.h"

#include <cstdio>

#include "engine/render/render_quality.h"

namespace dv {

std::string usage() {
  return "usage: dairy-valley [--headless] [--script FILE|-] [--data-dir DIR] [--settings FILE]\n"
         "                    [--scene N|NAME] [--level N] [--net none|carrier|lan]\n"
         "                    [--ads fill|nofill] [--size WxH] [--quality auto|low|medium|high]\n";
}

std::optional<Flags> parseFlags(const std::vector<std::string>& args, std::string& error) {
  Flags f;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      f.headless = true;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      f.script = v;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      f.dataDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      f.settings = v;
    } else if (a == "--scene") {
      if (!value(v)) return std::nullopt;
      f.scene = v;
    } else if (a == "--level") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end || n < 0 || n > 9) {
        error = "--level takes a level index 0 to 9";
        return std::nullopt;
      }
      f.level = static_cast<int>(n);
    } else if (a == "--net") {
      if (!value(v)) return std::nullopt;
      if (v != "none" && v != "carrier" && v != "lan") {
        error = "--net takes none, carrier or lan";
        return std::nullopt;
      }
      f.net = v;
    } else if (a == "--ads") {
      if (!value(v)) return std::nullopt;
      if (v != "fill" && v != "nofill") {
        error = "--ads takes fill or nofill";
        return std::nullopt;
      }
      f.ads = v;
    } else if (a == "--quality") {
      if (!value(v)) return std::nullopt;
      if (!parseQuality(v)) {
        error = "--quality takes auto, low, medium or high";
        return std::nullopt;
      }
      f.quality = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      int w = 0, h = 0;
      char tail = 0;
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        error = "--size takes WxH, such as 1280x720";
        return std::nullopt;
      }
      f.width = w;
      f.height = h;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return f;
}

}  // namespace dv
