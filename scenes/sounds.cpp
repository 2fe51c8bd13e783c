#include "scenes/sounds.h"

#include <functional>
#include <map>
#include <string>

#include "scenes/sound_designs.h"

namespace dv {

namespace {

using Design = std::function<AudioClip()>;

const std::map<std::string_view, Design>& designs() {
  using namespace sound_designs;
  static const std::map<std::string_view, Design> table = {
      {"ClickSound", click},
      {"CountdownTick", countdownTick},
      {"LevelComplete", levelComplete},
      {"LevelFailed", levelFailed},
      {"Moo", moo},
      {"Coin", coin},
      {"EngineLoop", engineLoop},
      {"MachineHum", machineHum},
      {"Birds", birds},
      {"Wind", wind},
      // Made from fresh birds and wind, so that the two are kept only if asked for themselves.
      {"Ambience", [] { return ambience(birds(), wind()); }},
      {"MenuMusic", menuMusic},
      {"GarageMusic", garageMusic},
      {"LevelMusic", levelMusic},
  };
  return table;
}

}  // namespace

std::shared_ptr<const AudioClip> gameSound(std::string_view name) {
  // Rendered on first use, on the main thread, and kept for the run.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto design = designs().find(name);
  if (design == designs().end()) return nullptr;
  auto clip = std::make_shared<const AudioClip>(design->second());
  made.emplace(std::string(name), clip);
  return clip;
}

const std::vector<std::string_view>& gameSoundNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const auto& [name, design] : designs()) out.push_back(name);
    return out;
  }();
  return names;
}

}  // namespace dv
