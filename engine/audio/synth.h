#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

// Building blocks for sounds made in code: band-limited oscillators, envelopes, filters, a
// plucked string, a reverb and a stereo track to mix notes into. Everything is deterministic:
// the same design renders the same samples on every run.
namespace dv::synth {

constexpr int kRate = 48000;
constexpr float kPi = 3.14159265358979f;

float dbToGain(float db);
// Equal temperament, A4 (MIDI 69) at 440 Hz.
float noteHz(float midi);
size_t framesFor(double seconds, int rate = kRate);

constexpr int kSineTable = 4096;
// kSineTable + 1 values of one cycle of a sine, the last equal to the first.
const float* sineTable();
// sin(2 pi cycles) from the table, within 1e-6 of std::sin.
inline float sine(double cycles) {
  static const float* table = sineTable();
  double x = (cycles - std::floor(cycles)) * kSineTable;
  int i = static_cast<int>(x);
  float f = float(x - i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

// A sinusoid dying exponentially, made by turning a phasor: the struck modes of bells,
// wood and strings. amplitude * sin(2 pi hz t + phase) * exp(-t / tau).
class DampedSine {
 public:
  DampedSine(float hz, float tau, float amplitude = 1, float phase = 0, int rate = kRate);
  float next();

 private:
  double re_, im_, stepRe_, stepIm_;
};

// White noise in -1..1 from a fixed seed.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float next();
  // Uniform in 0..1.
  float uniform();

 private:
  uint32_t state_;
};

// An oscillator whose saw, square and triangle are corrected at their corners (polyBLEP and
// polyBLAMP), so high notes do not fold back as inharmonic hiss.
class Oscillator {
 public:
  enum class Shape { Sine, Triangle, Saw, Square };
  Oscillator(Shape shape, float hz, int rate = kRate, float phase = 0);
  void setFrequency(float hz) { dt_ = hz / rate_; }
  float next();

 private:
  Shape shape_;
  float rate_;
  float dt_;
  float phase_;
};

// Attack (linear), decay (exponential) to a sustain level while held, then an exponential
// release; times in seconds. The release falls to -60 dB in `release` seconds.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 1;
  float release = 0.1f;
  // The level `t` seconds after the start of a note held for `held` seconds.
  float at(float t, float held) const;
  // When the release has reached silence.
  float length(float held) const { return held + release; }
  // at() for every frame of a note held for `held` seconds, to the end of its release.
  std::vector<float> samples(float held, int rate = kRate) const;
};

// A second-order filter (the usual audio cookbook forms). Coefficients may change between
// samples, so a sweep is a call to set...() before each sample or block.
class Biquad {
 public:
  void setLowpass(float hz, float q, int rate = kRate);
  void setHighpass(float hz, float q, int rate = kRate);
  // Unity gain at the centre.
  void setBandpass(float hz, float q, int rate = kRate);
  float process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  void reset() { x1_ = x2_ = y1_ = y2_ = 0; }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plucked string (Karplus-Strong with fractional tuning): noise in a tuned delay line that
// loses its highs each pass. brightness 0..1 shapes the pluck; decay is the time to -60 dB.
class Pluck {
 public:
  Pluck(float hz, float decaySeconds, float brightness, uint32_t seed, int rate = kRate);
  float next();

 private:
  std::vector<float> line_;
  size_t index_ = 0;
  float loss_;
  float allpass_;  // fractional-delay coefficient
  float apIn_ = 0, apOut_ = 0, previous_ = 0;
};

// Renders a note of `seconds` from a per-sample function of time.
template <class F>
std::vector<float> render(double seconds, F&& sample, int rate = kRate) {
  std::vector<float> out(framesFor(seconds, rate));
  for (size_t i = 0; i < out.size(); ++i) out[i] = sample(float(double(i) / rate));
  return out;
}

// Runs a filter around a loop: once to settle, then again for the output, so the end flows
// into the start without a seam.
template <class F>
void filterLoop(std::vector<float>& x, F&& filter) {
  for (float v : x) filter(v);
  for (float& v : x) v = filter(v);
}

float peak(const std::vector<float>& x);
// Scales so the peak sits at `peakDb` dBFS (silence stays silence).
void normalise(std::vector<float>& x, float peakDb);
// Short linear fades at both ends (seconds), so a one-shot starts and ends at zero.
void fadeEdges(std::vector<float>& x, float inSeconds, float outSeconds, int rate = kRate);
AudioClip monoClip(std::vector<float> x, int rate = kRate);

// A small hall: parallel damped combs into series all-passes, a little wider on the right.
struct ReverbSettings {
  float room = 0.7f;  // 0..1: longer tail
  float damp = 0.4f;  // 0..1: darker tail
  float wet = 0.2f;
  float dry = 1;
};

// Stereo mixing space for a sound: notes go in at a time, a gain and a pan.
class Track {
 public:
  explicit Track(double seconds, int rate = kRate);
  size_t frames() const { return left_.size(); }
  int rate() const { return rate_; }
  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }

  // pan -1 (left) .. 1 (right), equal power. Samples that would fall past the end are cut.
  void add(const std::vector<float>& mono, double atSeconds, float gain = 1, float pan = 0);
  void add(const Track& other, float gain = 1);
  void reverb(const ReverbSettings& settings);
  // For loops: folds everything past `loopSeconds` back onto the start and cuts the rest, so
  // notes ringing over the end are heard at the start of the next pass.
  void foldLoop(double loopSeconds);
  // Evens out a loop's level: above `thresholdDb` dBFS the level rises only 1/ratio as
  // fast. The level detector runs around the loop once to settle, so the seam stays smooth.
  void compressLoop(float thresholdDb, float ratio, float attackSeconds, float releaseSeconds);
  // Scales both channels together so the louder peak sits at `peakDb` dBFS.
  void normalise(float peakDb);
  float peak() const;
  AudioClip clip() const;

 private:
  int rate_;
  std::vector<float> left_, right_;
};

}  // namespace dv::synth
