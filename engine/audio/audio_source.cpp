/*
 * Turns calls and enable events into changes of two cursors that the mixer is a friend to read. A
 * restart or stop hands the live cursor to fading_, replacing whatever was still fading there.
 * Only play() joins the mixer's list, and only while mixer_ is null, so a restart does not enter
 * it twice.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace dv {

AudioSource::~AudioSource() {
  // The mixer keeps a raw pointer, so the source must leave its list before the memory goes.
  if (mixer_) mixer_->remove(*this);
}

void AudioSource::play() {
  if (!clip || clip->frames() == 0 || clip->sampleRate <= 0) return;
  if (!enabled() || !object().activeInScene()) return;
  if (live_.active) fading_ = std::move(live_);
  live_ = PlaybackCursor{clip, 0, 0, true};
  paused_ = false;
  ++plays_;
  if (!mixer_) world().service<AudioSystem>().mixer().add(*this);
}

void AudioSource::stop() {
  if (live_.active) fading_ = std::move(live_);
  // Moving a cursor only copies its flag, so live_ would still count as active.
  live_.active = false;
  paused_ = false;
}

void AudioSource::pause() {
  if (live_.active) paused_ = true;
}

void AudioSource::resume() {
  paused_ = false;
}

bool AudioSource::playing() const {
  return live_.active && !paused_;
}

double AudioSource::time() const {
  if (!live_.active || !live_.clip || live_.clip->sampleRate <= 0) return 0;
  return live_.position / live_.clip->sampleRate;
}

void AudioSource::onEnabled() {
  if (playOnStart) play();
}

void AudioSource::onDisabled() {
  stop();
}

void AudioSource::inspect(Inspector& in) {
  in.computed(
      "playing", [this] { return Value::boolean(playing()); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        on ? play() : stop();
        return true;
      });
  in.field("volume", volume);
  in.computed("plays", [this] { return Value::integer(plays_); });
  in.field("ignoreListenerVolume", ignoreListenerVolume);
  in.field("ignoreListenerPause", ignoreListenerPause);
  in.field("pitch", pitch);
  in.field("loop", loop);
  in.computed("time", [this] { return Value::number(time()); });
}

}  // namespace dv
