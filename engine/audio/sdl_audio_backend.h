#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sample_ring.h"

namespace dv {

// The sound device through SDL. The device thread only copies mixed frames out of a ring
// that the main thread keeps filled a little ahead; if the ring runs dry it plays silence.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the default output device at `sampleRate` (SDL converts if the device differs);
  // nullptr with the reason in `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> open(int sampleRate, std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  int framesToMix(float frameSeconds) override;
  bool wantsSamples() const override { return playing(); }
  void submit(const float* interleaved, int frames) override;

 private:
  SdlAudioBackend(uint32_t device, int sampleRate);
  static void pull(void* self, uint8_t* stream, int bytes);
  // False while the system holds the device back (a browser until the player's first
  // gesture): the sources then advance as with no device, so that nothing played meanwhile
  // comes out late.
  static bool playing();

  uint32_t device_ = 0;
  int aheadFrames_;  // how far ahead of the device the ring is kept
  SampleRing ring_;
  NullAudioBackend held_;
};

}  // namespace dv
