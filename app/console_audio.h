#pragma once

namespace dv {

class Console;

// The console's view of sound: `listener.volume`, `listener.paused`, and `sound.NAME...`, the
// audio source of the named sound player's first entry called NAME (`sound.ClickSound.plays`).
// Also makes `AudioManager.field` resolve to the live manager.
void addAudioPaths(Console& console);

}  // namespace dv
