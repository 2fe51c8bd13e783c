/*
 * Lets a clip's samples be made on first use while its length is known beforehand. The deferred
 * state sits behind a shared pointer, so copies of a clip share one render, and pcm() guards it
 * with a flag and a mutex.
 */
#include "engine/audio/audio_clip.h"

#include <atomic>
#include <mutex>

#include "engine/core/log.h"

namespace dv {

struct AudioClip::Deferred {
  std::string name;
  size_t frames = 0;
  std::function<AudioClip()> render;
  std::mutex rendering;  // held while the samples are made
  std::vector<float> samples;
  std::atomic<bool> done = false;
};

std::shared_ptr<const AudioClip> AudioClip::deferred(std::string name, size_t frames,
                                                     int sampleRate, int channels,
                                                     std::function<AudioClip()> render) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->deferred_ = std::make_shared<Deferred>();
  clip->deferred_->name = std::move(name);
  clip->deferred_->frames = frames;
  clip->deferred_->render = std::move(render);
  return clip;
}

size_t AudioClip::frames() const {
  if (deferred_) return deferred_->frames;
  // Interleaved samples divide by channels: 9600 stereo samples are 4800 frames.
  return channels > 0 ? samples.size() / channels : 0;
}

const std::vector<float>& AudioClip::pcm() const {
  if (!deferred_) return samples;
  Deferred& d = *deferred_;
  // Once done, the samples no longer change, so readers skip the lock.
  if (d.done) return d.samples;
  std::lock_guard lock(d.rendering);
  if (d.done) return d.samples;  // made on another thread while this one waited
  AudioClip made = d.render ? d.render() : AudioClip{};
  d.render = nullptr;  // whatever it captured is not needed again
  const size_t want = d.frames * static_cast<size_t>(channels > 0 ? channels : 0);
  if (made.channels != channels || made.sampleRate != sampleRate || made.samples.size() != want)
    logError("sound " + d.name + " rendered " + std::to_string(made.frames()) + " frames of " +
             std::to_string(made.channels) + " channels at " + std::to_string(made.sampleRate) +
             " Hz, not " + std::to_string(d.frames) + " of " + std::to_string(channels) + " at " +
             std::to_string(sampleRate) + "; it plays at the announced length");
  d.samples = std::move(made.samples);
  // Forces the announced size, so a mixer that indexes by frames() stays inside the buffer.
  d.samples.resize(want, 0.0f);
  // Set last: a thread that sees it true reads the samples without locking.
  d.done = true;
  return d.samples;
}

bool AudioClip::rendered() const {
  return !deferred_ || deferred_->done;
}

}  // namespace dv
