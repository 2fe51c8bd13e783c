/*
 * Gives the console paths to the global listener settings and to the sources of named sounds. A
 * sound path is matched against the manager's table, and what follows the name is handed to
 * walkPath, starting from the audio source.
 */
#include "app/console_audio.h"

#include "app/console.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "game/core/audio_manager.h"

namespace dv {

namespace {

std::optional<Field> listenerPath(std::string_view rest, std::string& err) {
  if (rest == "volume")
    return Field{[] { return Value::number(AudioListener::volume); },
                 [](const Value& v) {
                   double d;
                   // A value that is not a number leaves the volume as it was and makes the write
                   // fail.
                   if (!valueToNumber(v, d)) return false;
                   AudioListener::volume = static_cast<float>(d);
                   return true;
                 }};
  if (rest == "paused")
    return Field{[] { return Value::boolean(AudioListener::paused); },
                 [](const Value& v) { return valueToBool(v, AudioListener::paused); }};
  err = "no path listener." + std::string(rest);
  return std::nullopt;
}

// `NAME` or `NAME.property...`; names are matched whole, in table order, so a name may
// itself hold dots.
std::optional<Field> soundPath(std::string_view rest, std::string& err) {
  auto* manager = game::AudioManager::instance;
  if (!manager) {
    err = "no named sound player";
    return std::nullopt;
  }
  for (auto& s : manager->sounds) {
    std::string_view name = s.name;
    if (rest.substr(0, name.size()) != name) continue;
    std::string_view tail = rest.substr(name.size());
    // The name must be followed by a dot or by nothing: for ClickSound.plays an entry called Click
    // leaves Sound.plays and is passed over.
    if (!tail.empty() && tail.front() != '.') continue;
    if (!s.source) {
      err = "sound " + s.name + " has no source";
      return std::nullopt;
    }
    // An empty tail yields the source itself; otherwise the tail keeps its leading dot, which
    // walkPath skips.
    Field start{[src = s.source] { return Value::ofComponent(src); }, {}};
    return walkPath(start, tail, err);
  }
  err = "no sound " + std::string(rest);
  return std::nullopt;
}

}  // namespace

void addAudioPaths(Console& console) {
  // Registers the address of the instance pointer and not its present value, so this can run
  // before a manager exists.
  InspectorRegistry::global().registerType<game::AudioManager>("AudioManager",
                                                               &game::AudioManager::instance);
  console.addPath("listener", [](Console&, std::string_view rest, std::string& err) {
    return listenerPath(rest, err);
  });
  console.addPath("sound", [](Console&, std::string_view rest, std::string& err) {
    return soundPath(rest, err);
  });
}

}  // namespace dv
