/*
 * Turns the command line into a Flags value and decides whether the process goes on. startupFlags
 * drives it: parseFlags checks each argument by itself, checkSceneFlags then checks the scene and
 * level against the registered scenes, and the settings file is read last. The steps before the
 * settings file share one error string, which is printed with the usage text. A nullopt from
 * startupFlags means the process should end with the status it has set.
 */
#include "app/flags.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/console_words.h"
#include "engine/core/scene_registry.h"
#include "game/core/settings.h"
#include "scenes/bootstrap.h"
#include "scenes/game_scene.h"

#include "engine/render/render_quality.h"

namespace dv {

namespace {

// A decimal number from 1 to 99999 and nothing after it.
bool parseSide(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Five characters at most keep the number within an int, and from_chars must use up the whole
  // text, so "720p" fails. The tighter 64 to 8192 range is left to parseFlags.
  return !text.empty() && text.size() <= 5 && ec == std::errc() &&
         end == text.data() + text.size() && text[0] != '-' && text[0] != '+';
}

// Four numbers from 0 to 8192 (points), comma-separated: "47,0,47,21".
bool parseInsets(std::string_view text, std::array<float, 4>& out) {
  for (size_t i = 0; i < out.size(); ++i) {
    size_t comma = text.find(',');
    // A comma must follow each of the first three numbers and be absent after the fourth.
    // "47,0,47" fails at i = 2, where the comma is missing too early; a fifth number fails at i =
    // 3, where one is found.
    if ((comma == std::string_view::npos) != (i + 1 == out.size())) return false;
    std::string_view word = text.substr(0, comma);
    std::optional<double> v =
        word.size() <= 12 ? parseFinite(std::string(word)) : std::optional<double>();
    // strtod skips leading white space, so it is refused here by hand. An empty word has already
    // failed parseFinite, which keeps front() from being called on one.
    if (!v || *v < 0 || *v > 8192 || std::isspace(static_cast<unsigned char>(word.front())))
      return false;
    // Sides before a bad one are already written when a later one fails, so `out` counts only when
    // the result is true.
    out[i] = static_cast<float>(*v);
    if (comma != std::string_view::npos) text = text.substr(comma + 1);
  }
  return true;
}

}  // namespace

// Printed to standard output for --help and to standard error after a bad command line. The
// accepted values and ranges are spelled out by hand here and tested in parseFlags, so a change to
// one needs the same change in the other.
std::string usage() {
  return "usage: dairy-valley [--headless] [--script FILE|-] [--data-dir DIR] [--settings FILE]\n"
         "                    [--scene N|NAME] [--level N] [--net none|carrier|lan]\n"
         "                    [--ads fill|nofill] [--size WxH]\n"
         "                    [--quality auto|lowest|low|medium|high] [--safe-area L,T,R,B]\n"
         "                    [--help]\n"
         "  --headless          no window and no sound; frames last 1/60 s and run as fast as\n"
         "                      they can; only screenshots are drawn\n"
         "  --script FILE|-     run the console commands in FILE (- for standard input), then "
         "quit\n"
         "  --data-dir DIR      where the saved progress and preferences live\n"
         "  --settings FILE     the settings file (ad ids, addresses, package identifier)\n"
         "  --scene N|NAME      start in that scene (build index or name) instead of the splash\n"
         "  --level N           with --scene 3: the level to play, 0 to 9\n"
         "  --net none|carrier|lan\n"
         "                      the network reachability the game sees\n"
         "  --ads fill|nofill   whether the house ads fill their load requests (default fill)\n"
         "  --size WxH          window or offscreen size, 64 to 8192 each (default 1280x720)\n"
         "  --safe-area L,T,R,B how far a notch or the system's bars reach in from the left, top,\n"
         "                      right and bottom edges, in the window's points (default none)\n"
         "  --quality auto|lowest|low|medium|high\n"
         "                      graphics quality for this run (default: the saved setting)\n"
         "  --help, -h          print this and exit\n";
}

bool checkSceneFlags(const Flags& f, const SceneRegistry& scenes, std::string& error) {
  // Stays null both when --scene is absent and when it names no scene; the first test below
  // separates the two.
  const SceneRegistry::Entry* scene = f.scene ? scenes.resolve(*f.scene) : nullptr;
  if (f.scene && !scene) {
    error = "--scene " + *f.scene + " is no scene of this game";
    return false;
  }
  // Compares the resolved index, so the level scene is accepted by number or by name. Without
  // --scene the pointer is null and --level is refused.
  if (f.level && (!scene || scene->index != farm::kGameSceneIndex)) {
    error = "--level needs --scene " + std::to_string(farm::kGameSceneIndex);
    return false;
  }
  return true;
}

// Reads left to right and stops at the first bad argument; a flag given twice keeps its last
// value. Rules that tie one flag to another are not tested here but in checkSceneFlags.
std::optional<Flags> parseFlags(const std::vector<std::string>& args, std::string& error) {
  Flags f;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves `i` past it, so the loop does not read it as
    // a flag. Whatever comes next is taken, even a word starting with dashes: `--script
    // --headless` sets the script to "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      f.help = true;
    } else if (a == "--headless") {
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
      // `*end` is nonzero when anything follows the digits, so "3x" fails. A number too large for
      // a long is clamped by strtol and then fails the range test.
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
      // Only the spelling is checked and the word itself is kept. GameApp parses it again and
      // dereferences the result without a test, so no unknown word may get past this point.
      if (!parseQuality(v)) {
        error = "--quality takes auto, lowest, low, medium or high";
        return std::nullopt;
      }
      f.quality = v;
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      int w = 0, h = 0;
      // Splits at the first 'x': "1280x720" gives 1280 and 720. A second 'x' lands in the height,
      // where parseSide refuses it.
      const size_t x = v.find('x');
      if (x == std::string::npos || !parseSide(std::string_view(v).substr(0, x), w) ||
          !parseSide(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        error = "--size takes WxH, such as 1280x720";
        return std::nullopt;
      }
      f.width = w;
      f.height = h;
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      std::array<float, 4> insets{};
      if (!parseInsets(v, insets)) {
        error = "--safe-area takes four numbers from 0 to 8192, such as 47,0,47,21";
        return std::nullopt;
      }
      f.safeArea = insets;
    } else {
      error = "unknown argument " + a;
      return std::nullopt;
    }
  }
  return f;
}

std::optional<Flags> startupFlags(const std::vector<std::string>& args, Settings& settings,
                                  int& status) {
  std::string error;
  auto flags = parseFlags(args, error);
  // Help comes before the scene checks, so `--scene nowhere --help` still prints the usage with
  // status 0. An argument that parseFlags refuses wins over help, since then there are no flags to
  // look at.
  if (flags && flags->help) {
    std::fputs(usage().c_str(), stdout);
    status = 0;
    return std::nullopt;
  }
  // A registry just for this check; GameApp registers the scenes again in its own world.
  SceneRegistry scenes;
  registerGameScenes(scenes);
  // The order matters: `flags` is dereferenced only once it is known to hold a value. Whichever
  // check fails has filled `error`.
  if (!flags || !checkSceneFlags(*flags, scenes, error)) {
    std::fprintf(stderr, "dairy-valley: %s\n%s", error.c_str(), usage().c_str());
    status = 2;
    return std::nullopt;
  }
  // `error` is still empty on reaching this line, so any text in it comes from loadSettings. A
  // false result without text does not stop the start.
  if (flags->settings && !loadSettings(*flags->settings, settings, &error) && !error.empty()) {
    std::fprintf(stderr, "dairy-valley: cannot read the settings file %s (%s)\n",
                 flags->settings->c_str(), error.c_str());
    status = 1;
    return std::nullopt;
  }
  return flags;
}

}  // namespace dv
