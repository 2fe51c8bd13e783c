#pragma once

#include <cstddef>
#include <vector>

namespace dv {

// Sound data: interleaved float PCM in -1..1 at `sampleRate` frames a second, one or two
// channels.
struct AudioClip {
  std::vector<float> samples;
  int sampleRate = 48000;
  int channels = 1;

  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
};

}  // namespace dv
