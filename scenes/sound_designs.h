#pragma once

#include "engine/audio/audio_clip.h"

// The designs behind gameSound(): each renders one sound from scratch.
namespace dv::sound_designs {

// Peak levels, dBFS.
constexpr float kEffectPeak = -6;
constexpr float kEngineLoopPeak = -8;  // continuous, so a little under the one-shots
constexpr float kHumPeak = -10;
constexpr float kMusicPeak = kEffectPeak - 10;
constexpr float kAmbiencePeak = -20;

AudioClip click();
AudioClip countdownTick();
AudioClip levelComplete();
AudioClip levelFailed();
AudioClip moo();
AudioClip coin();

AudioClip engineLoop();
AudioClip machineHum();
AudioClip birds();
AudioClip wind();
// Birds over wind; both clips loop over the same length.
AudioClip ambience(const AudioClip& birds, const AudioClip& wind);

AudioClip menuMusic();
AudioClip garageMusic();
AudioClip levelMusic();

}  // namespace dv::sound_designs
