#include "scenes/sounds.h"

#include <functional>
#include <map>
#include <string>

#include "engine/audio/synth.h"
#include "scenes/sound_designs.h"

namespace dv {

namespace {

// A sound's announced shape and the design that renders it.
struct Design {
  double seconds;
  int channels;
  std::function<AudioClip()> render;
};

const std::map<std::string_view, Design>& designs() {
  using namespace sound_designs;
  static const std::map<std::string_view, Design> table = {
      {"ClickSound", {kClickSeconds, 1, click}},
      {"CountdownTick", {kTickSeconds, 1, countdownTick}},
      {"LevelComplete", {kLevelCompleteSeconds, 2, levelComplete}},
      {"LevelFailed", {kLevelFailedSeconds, 2, levelFailed}},
      {"Moo", {kMooSeconds, 2, moo}},
      {"Coin", {kCoinSeconds, 2, coin}},
      {"EngineLoop", {kEngineLoopSeconds, 1, engineLoop}},
      {"MachineHum", {kHumSeconds, 1, machineHum}},
      {"Birds", {kAmbienceSeconds, 2, birds}},
      {"Wind", {kAmbienceSeconds, 2, wind}},
      // Made from fresh birds and wind, so that the two are kept only if asked for themselves.
      {"Ambience", {kAmbienceSeconds, 2, [] { return ambience(birds(), wind()); }}},
      {"MenuMusic", {menuMusicSeconds(), 2, menuMusic}},
      {"GarageMusic", {garageMusicSeconds(), 2, garageMusic}},
      {"LevelMusic", {levelMusicSeconds(), 2, levelMusic}},
  };
  return table;
}

}  // namespace

std::shared_ptr<const AudioClip> gameSound(std::string_view name) {
  // One clip a name for the run; its samples are rendered the first time they are heard.
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto design = designs().find(name);
  if (design == designs().end()) return nullptr;
  const Design& d = design->second;
  auto clip = AudioClip::deferred(std::string(name), synth::framesFor(d.seconds), synth::kRate,
                                  d.channels, d.render);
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

std::vector<std::shared_ptr<const AudioClip>> gameSoundsInPlayOrder() {
  // Birds and wind on their own are not among them: the ambience renders its own.
  const char* const order[] = {"Ambience",   "MenuMusic",     "ClickSound",    "GarageMusic",
                               "LevelMusic", "CountdownTick", "EngineLoop",    "MachineHum",
                               "Moo",        "Coin",          "LevelComplete", "LevelFailed"};
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const char* name : order) clips.push_back(gameSound(name));
  return clips;
}

}  // namespace dv
