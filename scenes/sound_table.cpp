/*
 * Pairs sound names with volume and looping settings, taking the clips, one shared per name, from
 * gameSound().
 */
#include "scenes/sound_table.h"

#include "scenes/sounds.h"

namespace dv {

std::vector<game::Sound> gameSoundTable() {
  auto entry = [](const char* name, float volume, bool loop = false, bool playOnAwake = false) {
    game::Sound s;
    s.name = name;
    // A name that designs() lacks gives a null clip here, so spelling and case must match its key.
    s.clip = gameSound(name);
    s.volum = volume;
    s.loop = loop;
    s.playOnAwake = playOnAwake;
    return s;
  };
  return {
      entry("Ambience", 0.8f, true, true),
      entry("ClickSound", 1),
      entry("CountdownTick", 0.9f),
      entry("LevelComplete", 1),
      entry("LevelFailed", 1),
      entry("Coin", 0.9f),
      entry("Moo", 1),
  };
}

}  // namespace dv
