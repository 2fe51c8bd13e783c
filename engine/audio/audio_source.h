#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/playback_cursor.h"
#include "engine/core/behaviour.h"

namespace dv {

class AudioMixer;

// Plays a clip on its object. The fields are settings: change them at any time; the mixer
// picks the change up at its next block and glides volume and pitch there, so nothing clicks.
// A source with playOnStart plays when it is first enabled: set it before the scene build
// ends (or call play()). Hiding the object or disabling the source stops it.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate; 2 is an octave up
  bool loop = false;
  bool playOnStart = false;
  bool ignoreListenerVolume = false;
  bool ignoreListenerPause = false;

  ~AudioSource() override;

  // Starts the clip from its beginning (a sound already playing fades out underneath).
  // Ignored without a playable clip or while the source is disabled or its object hidden.
  void play();
  // Stops at once (with a few milliseconds of fade); playing() is false from now on.
  void stop();
  // Holds the position; resume() goes on from there.
  void pause();
  void resume();

  // Started and neither ended, stopped nor paused. The listener's pause does not change it.
  bool playing() const;
  bool paused() const { return paused_; }
  // How many times play() started the clip.
  int plays() const { return plays_; }
  // The position in the clip, in seconds.
  double time() const;

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

 private:
  friend class AudioMixer;
  PlaybackCursor live_;
  PlaybackCursor fading_;  // the previous instance, fading to silence after a stop or a restart
  float lastPitch_ = 0;    // the pitch the mixer reached in its last block; 0 before the first
  bool paused_ = false;
  int plays_ = 0;
  AudioMixer* mixer_ = nullptr;  // set while the mixer has this source in its list
};

}  // namespace dv
