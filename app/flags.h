#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dv {

class SceneRegistry;
struct Settings;

// The command line of the game binary.
struct Flags {
  bool help = false;  // --help or -h: print the usage and stop
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> settings;
  std::optional<std::string> scene;  // build index or name
  std::optional<int> level;
  std::optional<std::string> net;      // none, carrier or lan
  std::optional<std::string> ads;      // fill or nofill
  std::optional<std::string> quality;  // auto, lowest, low, medium or high
  int width = 1280;
  int height = 720;
  // How far the screen's notch and bars reach in from the left, top, right and bottom edges,
  // in the window's points (CSS pixels in a page).
  std::optional<std::array<float, 4>> safeArea;
};

// Parses argv; on a bad command line returns nullopt and sets `error`.
std::optional<Flags> parseFlags(const std::vector<std::string>& args, std::string& error);
// The scene flags against the game's scenes: --scene must name one, and --level needs the
// level scene. False, with `error` set, when they do not hold.
bool checkSceneFlags(const Flags& flags, const SceneRegistry& scenes, std::string& error);
// The synopsis and what each flag means.
std::string usage();
// The process's command line read and checked against the game's scenes, and the settings file
// it names read into `settings`. Nothing when the process should end now, with its exit status
// in `status` and what to say already printed: 0 after --help, 2 for a bad command line, 1 for a
// settings file that cannot be read.
std::optional<Flags> startupFlags(const std::vector<std::string>& args, Settings& settings,
                                  int& status);

}  // namespace dv
