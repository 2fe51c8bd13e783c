#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dv {

// Sound data: interleaved float PCM in -1..1 at `sampleRate` frames a second, one or two
// channels.
//
// A deferred clip knows its length and format from the start and renders its samples only
// when they are first read through pcm(). Playing it where nothing is heard (headless, no
// device) never costs its synthesis, and it starts, loops and ends exactly as a rendered one.
struct AudioClip {
  std::vector<float> samples;  // stays empty in a deferred clip: read pcm()
  int sampleRate = 48000;
  int channels = 1;

  // A clip of `frames` frames whose samples `render` makes on the first pcm(). A render of
  // another shape is logged (under `name`) and cut, or padded with silence, to this one.
  static std::shared_ptr<const AudioClip> deferred(std::string name, size_t frames, int sampleRate,
                                                   int channels, std::function<AudioClip()> render);

  size_t frames() const;
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0; }
  // The frames() * channels samples; a deferred clip renders them on the first call, on the
  // calling thread. A call while another thread renders them waits for that render.
  const std::vector<float>& pcm() const;
  // False while a deferred clip's samples have not been made.
  bool rendered() const;

 private:
  struct Deferred;
  std::shared_ptr<Deferred> deferred_;
};

}  // namespace dv
