#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/core/time.h"

namespace dv {

namespace {
// Mixing goes in pieces of this many frames so the scratch block stays small.
constexpr int kBlockFrames = 1024;
}  // namespace

AudioSystem::AudioSystem(World&)
    : backend_(std::make_unique<NullAudioBackend>(mixer_.sampleRate())), block_(2 * kBlockFrames) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend) backend_ = std::move(backend);
}

void AudioSystem::endFrame() {
  // Sound runs in real time: a time scale of 0 pauses the game, not the music.
  int frames = backend_->framesToMix(Time::unscaledFrame);
  const bool samples = backend_->wantsSamples();
  while (frames > 0) {
    int n = frames < kBlockFrames ? frames : kBlockFrames;
    if (samples) {
      mixer_.render(block_.data(), n);
      backend_->submit(block_.data(), n);
    } else {
      mixer_.render(nullptr, n);
    }
    frames -= n;
  }
}

}  // namespace dv
