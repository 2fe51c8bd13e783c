#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace dv {

namespace {

constexpr float kMaxPitch = 4;
// Above this level the sum bends smoothly towards full scale instead of clipping.
constexpr float kKnee = 0.8f;

// Clamps to 0..1; not-a-number counts as 0, so a bad setting silences rather than poisons.
float unitRange(float x) {
  return x > 0 ? std::min(x, 1.0f) : 0.0f;
}

// What one cursor is doing during a block.
enum class Mode {
  Play,  // runs towards its target gain
  Hold,  // paused: runs down to silence, then stands still
  Fade,  // runs down to silence, then ends
};

template <bool Write>
void mixCursor(PlaybackCursor& c, Mode mode, float target, float step0, float step1, float gainStep,
               bool loop, float* out, int frames) {
  const AudioClip& clip = *c.clip;
  const size_t n = clip.frames();
  if (n == 0) {
    c.active = false;
    return;
  }
  // Only a mix that is heard reads the samples: one that only advances never renders a
  // deferred clip.
  const float* s = nullptr;
  if constexpr (Write) s = clip.pcm().data();
  const bool stereo = clip.channels == 2;
  const int stride = clip.channels;
  double pos = c.position;
  float g = c.gain;
  const double stepDelta = (double(step1) - step0) / frames;
  double step = step0;
  for (int i = 0; i < frames; ++i) {
    if (g <= 0 && target <= 0 && mode != Mode::Play) {
      if (mode == Mode::Fade) c.active = false;
      break;
    }
    const size_t i0 = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - double(i0));
    size_t i1 = i0 + 1;
    if (i1 >= n) i1 = loop ? 0 : n;  // n: silence after the last frame
    if constexpr (Write) {
      float l0 = s[i0 * stride], l1 = i1 < n ? s[i1 * stride] : 0.0f;
      float r0 = l0, r1 = l1;
      if (stereo) {
        r0 = s[i0 * stride + 1];
        r1 = i1 < n ? s[i1 * stride + 1] : 0.0f;
      }
      out[2 * i] += g * (l0 + (l1 - l0) * frac);
      out[2 * i + 1] += g * (r0 + (r1 - r0) * frac);
    }
    const float d = target - g;
    g += d > gainStep ? gainStep : (d < -gainStep ? -gainStep : d);
    pos += step;
    step += stepDelta;
    if (pos >= double(n)) {
      if (!loop) {
        c.active = false;
        break;
      }
      pos = std::fmod(pos, double(n));
    }
  }
  c.position = pos;
  c.gain = g;
}

// Keeps loud sums from clipping: unchanged below the knee, then a tanh curve that never
// quite reaches full scale.
void softLimit(float* out, int count) {
  for (int i = 0; i < count; ++i) {
    float x = out[i];
    float a = std::fabs(x);
    if (a > kKnee) {
      float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
      out[i] = x < 0 ? -y : y;
    }
  }
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(sampleRate), gainStep_(1.0f / (kFadeSeconds * float(sampleRate))) {}

AudioMixer::~AudioMixer() {
  for (auto* s : sources_) s->mixer_ = nullptr;
}

void AudioMixer::add(AudioSource& source) {
  if (source.mixer_ == this) return;
  source.mixer_ = this;
  sources_.push_back(&source);
}

void AudioMixer::remove(AudioSource& source) {
  if (source.mixer_ != this) return;
  source.mixer_ = nullptr;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

template <bool Write>
void AudioMixer::mixSource(AudioSource& src, float* out, int frames) {
  const float listenerVolume = unitRange(AudioListener::volume);
  const bool held = src.paused_ || (AudioListener::paused && !src.ignoreListenerPause);
  const float pitch = src.pitch > 0 ? std::min(src.pitch, kMaxPitch) : 0.0f;
  const float startPitch = src.lastPitch_ > 0 ? src.lastPitch_ : pitch;
  float target = unitRange(src.volume);
  if (!src.ignoreListenerVolume) target *= listenerVolume;
  if (held) target = 0;

  auto ratio = [this](const PlaybackCursor& c) {
    return float(c.clip->sampleRate) / float(sampleRate_);
  };
  if (src.fading_.active) {
    float r = ratio(src.fading_);
    mixCursor<Write>(src.fading_, Mode::Fade, 0, startPitch * r, pitch * r, gainStep_, src.loop,
                     out, frames);
  }
  if (src.live_.active) {
    float r = ratio(src.live_);
    mixCursor<Write>(src.live_, held ? Mode::Hold : Mode::Play, target, startPitch * r, pitch * r,
                     gainStep_, src.loop, out, frames);
  }
  src.lastPitch_ = pitch;
  if (!src.fading_.active) src.fading_.clip.reset();
}

void AudioMixer::render(float* out, int frames) {
  if (frames <= 0) return;
  if (out) std::fill(out, out + 2 * frames, 0.0f);
  for (auto* s : sources_) {
    if (out)
      mixSource<true>(*s, out, frames);
    else
      mixSource<false>(*s, nullptr, frames);
  }
  // Sources that fell silent leave the list; they join again when played.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [](AudioSource* s) {
                                  if (s->live_.active || s->fading_.active) return false;
                                  s->mixer_ = nullptr;
                                  s->lastPitch_ = 0;
                                  return true;
                                }),
                 sources_.end());
  if (out) softLimit(out, 2 * frames);
}

}  // namespace dv
