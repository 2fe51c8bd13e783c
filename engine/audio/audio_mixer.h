#pragma once

#include <vector>

namespace dv {

class AudioSource;

// Mixes the sounding sources into interleaved stereo float frames. It runs on the main
// thread; sources join it when they start and leave when they fall silent.
class AudioMixer {
 public:
  static constexpr int kDefaultRate = 48000;
  // Fades on start, stop, pause and volume changes take this long from silence to full.
  static constexpr float kFadeSeconds = 0.003f;

  explicit AudioMixer(int sampleRate = kDefaultRate);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // Overwrites `frames` stereo frames at `out` (L R L R ...) with the mix. With nullptr it
  // advances every source by the same time without producing sound.
  void render(float* out, int frames);

  // Sources that are sounding, fading or paused.
  int activeSources() const { return static_cast<int>(sources_.size()); }

 private:
  friend class AudioSource;
  void add(AudioSource& source);
  void remove(AudioSource& source);
  template <bool Write>
  void mixSource(AudioSource& source, float* out, int frames);

  int sampleRate_;
  float gainStep_;  // largest gain change per frame
  std::vector<AudioSource*> sources_;
};

}  // namespace dv
