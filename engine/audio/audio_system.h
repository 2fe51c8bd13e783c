#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/subsystem.h"

namespace dv {

class World;

// The world's sound: the mixer and the backend it feeds. It mixes at the end of every frame,
// after all game code has run. Made on first use (`world.service<AudioSystem>()`) with the
// null backend; the app swaps in a device.
class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void endFrame() override;

 private:
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<float> block_;
};

}  // namespace dv
