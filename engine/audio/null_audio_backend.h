#pragma once

#include "engine/audio/audio_backend.h"

namespace dv {

// No device: sources advance by each frame's real time, exactly as they would with one, so
// one-shot clips end and loops run on; nothing is heard.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int sampleRate) : sampleRate_(sampleRate) {}
  int framesToMix(float frameSeconds) override;
  bool wantsSamples() const override { return false; }
  void submit(const float*, int) override {}

 private:
  int sampleRate_;
  double owed_ = 0;  // fractions of a frame carried to the next call
};

}  // namespace dv
