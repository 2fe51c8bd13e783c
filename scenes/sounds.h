#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace dv {

// The game's sounds, made in code and kept for the run: a clip knows its length at once and
// renders its samples the first time they are heard (see AudioClip::deferred).
// One-shots: "ClickSound", "CountdownTick", "LevelComplete", "LevelFailed", "Moo", "Coin".
// Loops: "EngineLoop" (play with pitch following speed), "MachineHum", "Birds", "Wind",
// "Ambience" (birds and wind together), "MenuMusic", "GarageMusic", "LevelMusic".
// Effects peak near -6 dBFS; music sits 10 dB under them, ambience under the music.
// nullptr for a name that is not one of these.
std::shared_ptr<const AudioClip> gameSound(std::string_view name);
const std::vector<std::string_view>& gameSoundNames();
// The clips the game plays, in about the order a run first plays them: the splash's ambience,
// the menu's music, the clicks, then the levels' sounds.
std::vector<std::shared_ptr<const AudioClip>> gameSoundsInPlayOrder();

}  // namespace dv
