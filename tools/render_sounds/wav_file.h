#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace dv {

// Writes a clip as 16-bit PCM WAV; false (with the reason) if the file cannot be written.
// `clipped` counts samples outside -1..1 that had to be limited.
bool writeWav(const std::string& path, const AudioClip& clip, int& clipped, std::string& error);

}  // namespace dv
