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

// Lengths in seconds. A design renders exactly this long, so that its clip can announce its
// length before it is made.
constexpr float kClickSeconds = 0.07f;
constexpr float kTickSeconds = 0.04f;
constexpr double kLevelCompleteSeconds = 2.4;
constexpr double kLevelFailedSeconds = 1.9;
constexpr float kMooSeconds = 1.6f;
constexpr double kCoinSeconds = 0.8;
constexpr double kEngineLoopSeconds = 1;
constexpr double kHumSeconds = 2;
constexpr double kAmbienceSeconds = 12;  // birds, wind and the two together
// The music loops' lengths follow from their scores.
double menuMusicSeconds();
double garageMusicSeconds();
double levelMusicSeconds();

AudioClip click();          // mono
AudioClip countdownTick();  // mono
AudioClip levelComplete();  // stereo
AudioClip levelFailed();    // stereo
AudioClip moo();            // stereo
AudioClip coin();           // stereo

AudioClip engineLoop();  // mono
AudioClip machineHum();  // mono
AudioClip birds();       // stereo
AudioClip wind();        // stereo
// Birds over wind; both clips loop over the same length.
AudioClip ambience(const AudioClip& birds, const AudioClip& wind);

// Stereo.
AudioClip menuMusic();
AudioClip garageMusic();
AudioClip levelMusic();

}  // namespace dv::sound_designs
