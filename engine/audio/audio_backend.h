#pragma once

namespace dv {

// Where mixed sound goes. The audio system asks once a frame how much to mix, mixes it on
// the main thread and hands it over.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Stereo frames to mix now, after a frame that lasted `frameSeconds` of real time.
  virtual int framesToMix(float frameSeconds) = 0;
  // False when the backend only needs the sources advanced, not the samples.
  virtual bool wantsSamples() const = 0;
  // Takes `frames` interleaved stereo frames (only called when wantsSamples()).
  virtual void submit(const float* interleaved, int frames) = 0;
};

}  // namespace dv
