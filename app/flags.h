#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dv {

// The command line of the game binary.
struct Flags {
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::optional<std::string> dataDir;
  std::optional<std::string> settings;
  std::optional<std::string> scene;  // build index or name
  std::optional<int> level;
  std::optional<std::string> net;      // none, carrier or lan
  std::optional<std::string> ads;      // fill or nofill
  std::optional<std::string> quality;  // auto, low, medium or high
  int width = 1280;
  int height = 720;
};

// Parses argv; on a bad command line returns nullopt and sets `error`.
std::optional<Flags> parseFlags(const std::vector<std::string>& args, std::string& error);
std::string usage();

}  // namespace dv
