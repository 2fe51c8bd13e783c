/*
 * Plays nothing when sounds are off or no sound player exists.
 */
#include "game/monetisation/ui_click.h"

#include "game/core/audio_manager.h"
#include "game/core/pref_keys.h"

namespace dv::game {

void click() {
  if (keys::isOn(prefs(), keys::Sounds) && AudioManager::instance)
    AudioManager::instance->Play("ClickSound");
}

}  // namespace dv::game
