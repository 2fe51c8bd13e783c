/*
 * Computes sounds as float samples. Oscillators, damped sines, noise and plucks yield one sample
 * per next() call, while envelopes and filter coefficients shape them. Mono results become a clip
 * directly or are panned into a Track, whose steps work in place, so their order matters: reverb()
 * rings only within the current length, foldLoop() wraps what lies past the loop point onto the
 * start, and compressLoop() treats the two ends as joined.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace dv::synth {

namespace {

// Two-sample polynomial corrections, x = distance from the corner in samples (-1..1).
// Step: added to a naive unit step up.
float blepResidual(float x) {
  // The residual reaches 0.5 just before the corner and starts from -0.5 at it, so a step from 0
  // to 1 meets at 0.5 from both sides.
  if (x < 0) return 0.5f * (x + 1) * (x + 1);
  return -0.5f * (1 - x) * (1 - x);
}
// Ramp: added to a naive unit change of slope (per sample).
float blampResidual(float x) {
  if (x < 0) return (x + 1) * (x + 1) * (x + 1) / 6;
  return (1 - x) * (1 - x) * (1 - x) / 6;
}
// Where phase `t` (0..1) sits relative to a corner at phase `at`, in samples, if within one.
bool nearCorner(float t, float at, float dt, float& x) {
  float d = t - at;
  // Takes the shorter way round the cycle: phase 0.99 against a corner at 0 gives -0.01, just
  // before it. With dt 0 the division yields infinity or NaN, and the range test rejects both.
  if (d > 0.5f) d -= 1;
  if (d < -0.5f) d += 1;
  x = d / dt;
  return x > -1 && x < 1;
}

}  // namespace

// Amplitude decibels: 20 dB gives 10, -6 dB about 0.5.
float dbToGain(float db) {
  return std::pow(10.0f, db / 20);
}

// Note 69 is 440 Hz and 12 notes double it; fractions give pitches in between.
float noteHz(float midi) {
  return 440.0f * std::pow(2.0f, (midi - 69) / 12);
}

// Rounds to the nearest frame; negative and NaN times give 0.
size_t framesFor(double seconds, int rate) {
  return seconds > 0 ? static_cast<size_t>(std::llround(seconds * rate)) : 0;
}

// Built once, on the first call. The extra last entry closes the cycle, so interpolation from the
// last step can read its right neighbour without wrapping.
const float* sineTable() {
  static const std::vector<float> table = [] {
    std::vector<float> t(kSineTable + 1);
    for (int i = 0; i <= kSineTable; ++i) t[i] = float(std::sin(2 * M_PI * i / kSineTable));
    return t;
  }();
  return table.data();
}

// Keeps a point in the complex plane that each frame turns by w and shrinks by decay; its
// imaginary part is the sound. After tau seconds the amplitude is down to 1/e. With tau 0 only the
// first sample can be nonzero.
DampedSine::DampedSine(float hz, float tau, float amplitude, float phase, int rate) {
  const double decay = tau > 0 ? std::exp(-1.0 / (double(tau) * rate)) : 0;
  const double w = 2 * M_PI * hz / rate;
  stepRe_ = decay * std::cos(w);
  stepIm_ = decay * std::sin(w);
  re_ = amplitude * std::cos(phase);
  im_ = amplitude * std::sin(phase);
}

float DampedSine::next() {
  const float out = float(im_);
  // Held in a temporary because the next line still needs the old re_.
  const double re = re_ * stepRe_ - im_ * stepIm_;
  im_ = re_ * stepIm_ + im_ * stepRe_;
  re_ = re;
  return out;
}

float Noise::next() {
  return uniform() * 2 - 1;
}

// A xorshift generator: a zero state would stay zero for good. With a 32-bit state the shift
// leaves 24 bits, which a float holds exactly, so the result stays below 1.
float Noise::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(state_ >> 8) / float(1u << 24);
}

Oscillator::Oscillator(Shape shape, float hz, int rate, float phase)
    : shape_(shape), rate_(float(rate)), dt_(hz / float(rate)), phase_(phase) {}

float Oscillator::next() {
  const float t = phase_;
  // Caps only the width of the corner corrections; the phase still advances by the full dt_.
  const float dt = std::min(dt_, 0.5f);
  float y = 0, x = 0;
  switch (shape_) {
    case Shape::Sine:
      y = std::sin(2 * kPi * t);
      break;
    case Shape::Saw:
      y = 2 * t - 1;
      // The saw drops by 2 where the phase wraps, hence twice the unit step, subtracted.
      if (nearCorner(t, 0, dt, x)) y -= 2 * blepResidual(x);
      break;
    case Shape::Square:
      y = t < 0.5f ? 1 : -1;
      // The square rises by 2 at phase 0 and falls by 2 at 0.5, so the two corrections have
      // opposite signs.
      if (nearCorner(t, 0, dt, x)) y += 2 * blepResidual(x);
      if (nearCorner(t, 0.5f, dt, x)) y -= 2 * blepResidual(x);
      break;
    case Shape::Triangle:
      // Slope +-4 per cycle, so each corner changes it by 8 cycles = 8 dt per sample.
      y = t < 0.5f ? 4 * t - 1 : 3 - 4 * t;
      if (nearCorner(t, 0, dt, x)) y += 8 * dt * blampResidual(x);
      if (nearCorner(t, 0.5f, dt, x)) y -= 8 * dt * blampResidual(x);
      break;
  }
  phase_ += dt_;
  phase_ -= std::floor(phase_);
  return y;
}

// exp(-6.9) is about 0.001, so decay and release are the times to fall to a thousandth. Release
// starts from the level reached at `held`: with attack 0.1 and held 0.05 it fades from 0.5, not
// from 1.
float Envelope::at(float t, float held) const {
  if (t < 0) return 0;
  auto level = [this](float u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0f;
    if (decay <= 0) return sustain;
    return sustain + (1 - sustain) * std::exp(-6.9f * (u - attack) / decay);
  };
  if (t < held) return level(t);
  if (release <= 0) return 0;
  return level(held) * std::exp(-6.9f * (t - held) / release);
}

std::vector<float> Envelope::samples(float held, int rate) const {
  // The same curve as at(), by running products instead of an exponential per frame.
  std::vector<float> out(framesFor(length(held), rate));
  const size_t heldFrames = std::min(out.size(), framesFor(held, rate));
  const size_t attackFrames = framesFor(attack, rate);
  const double decayStep = decay > 0 ? std::exp(-6.9 / (double(decay) * rate)) : 0;
  const double releaseStep = release > 0 ? std::exp(-6.9 / (double(release) * rate)) : 0;
  double excess = 1;  // of the level above sustain, during the decay
  float level = 0;
  for (size_t i = 0; i < heldFrames; ++i) {
    if (i < attackFrames) {
      level = float(i) / float(attackFrames);
    } else {
      level = sustain + (1 - sustain) * float(excess);
      excess *= decayStep;
    }
    out[i] = level;
  }
  // Rounding can put the first tail frame slightly before or after `held`, so at() supplies its
  // exact level and the products go on from there.
  double tail = heldFrames > 0 ? at(float(double(heldFrames) / rate), held) : 0;
  for (size_t i = heldFrames; i < out.size(); ++i) {
    out[i] = float(tail);
    tail *= releaseStep;
  }
  return out;
}

// Dividing by a0 lets the filter run without a leading factor. Only coefficients are written, so
// retuning leaves the filter's memory alone.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = float(b0 / a0);
  b1_ = float(b1 / a0);
  b2_ = float(b2 / a0);
  a1_ = float(a1 / a0);
  a2_ = float(a2 / a0);
}

// The clamp keeps w below pi, so sin(w) and, for a positive q, alpha stay positive. Gain at 0 Hz
// is 1. q must not be 0.
void Biquad::setLowpass(float hz, float q, int rate) {
  double w = 2 * M_PI * std::clamp(double(hz), 10.0, 0.49 * rate) / rate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The numerator sums to zero, which removes DC; gain at half the sample rate is 1.
void Biquad::setHighpass(float hz, float q, int rate) {
  double w = 2 * M_PI * std::clamp(double(hz), 10.0, 0.49 * rate) / rate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain at the centre frequency is 1 whatever q is, so q changes only the width.
void Biquad::setBandpass(float hz, float q, int rate) {
  double w = 2 * M_PI * std::clamp(double(hz), 10.0, 0.49 * rate) / rate;
  double alpha = std::sin(w) / (2 * q), c = std::cos(w);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Pluck::Pluck(float hz, float decaySeconds, float brightness, uint32_t seed, int rate) {
  // The loop delays by the line, half a sample in the averaging filter and a fraction in
  // the all-pass; the fraction is kept in 0.1..1.1 where the all-pass is well behaved.
  double period = double(rate) / std::max(hz, 20.0f);
  // At 48000 Hz a 440 Hz string has period 109.09: n is 108, frac 0.59 and the all-pass
  // coefficient about 0.26.
  size_t n = static_cast<size_t>(std::max(2.0, std::floor(period - 0.6)));
  double frac = period - 0.5 - double(n);
  allpass_ = float((1 - frac) / (1 + frac));
  // Applied once per trip round the loop, so after hz * decaySeconds trips the level is down to
  // 0.001.
  loss_ = std::pow(0.001f, 1.0f / (std::max(hz, 20.0f) * std::max(decaySeconds, 0.01f)));

  line_.resize(n);
  Noise noise(seed);
  // Smooths the noise that fills the line: brightness 1 gives c = 1 and leaves it raw, 0 gives
  // 0.05 and a dull pluck.
  const float c = 0.05f + 0.95f * std::clamp(brightness, 0.0f, 1.0f);
  float y = 0, mean = 0;
  for (float& v : line_) {
    y += c * (noise.next() - y);
    v = y;
    mean += y;
  }
  mean /= float(n);
  float top = 0;
  for (float& v : line_) {
    v -= mean;  // a pluck with an offset would hold it as a slowly dying DC
    top = std::max(top, std::fabs(v));
  }
  if (top > 0)
    for (float& v : line_) v /= top;
}

// Each sample read is averaged with the one before, damped, tuned by the all-pass and written back
// to the same slot, to be heard again one line length later.
float Pluck::next() {
  const float out = line_[index_];
  const float averaged = 0.5f * (out + previous_) * loss_;
  previous_ = out;
  const float tuned = allpass_ * averaged + apIn_ - allpass_ * apOut_;
  apIn_ = averaged;
  apOut_ = tuned;
  line_[index_] = tuned;
  if (++index_ == line_.size()) index_ = 0;
  return out;
}

float peak(const std::vector<float>& x) {
  float p = 0;
  for (float v : x) p = std::max(p, std::fabs(v));
  return p;
}

// Silence is left as it is, which also avoids dividing by zero.
void normalise(std::vector<float>& x, float peakDb) {
  float p = peak(x);
  if (p <= 0) return;
  float g = dbToGain(peakDb) / p;
  for (float& v : x) v *= g;
}

// The outermost sample at each faded end becomes exactly 0. On a short buffer the fades may
// overlap, and their factors then multiply.
void fadeEdges(std::vector<float>& x, float inSeconds, float outSeconds, int rate) {
  size_t in = std::min(x.size(), framesFor(inSeconds, rate));
  size_t out = std::min(x.size(), framesFor(outSeconds, rate));
  for (size_t i = 0; i < in; ++i) x[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= float(i) / float(out);
}

AudioClip monoClip(std::vector<float> x, int rate) {
  AudioClip c;
  c.samples = std::move(x);
  c.sampleRate = rate;
  c.channels = 1;
  return c;
}

Track::Track(double seconds, int rate)
    : rate_(rate), left_(framesFor(seconds, rate)), right_(left_.size()) {}

// Constant-power panning, scaled so that the centre gives `gain` on both sides; hard left gives
// about 1.41 times `gain` on the left and none on the right. A negative time starts at 0, and what
// runs past the end is cut.
void Track::add(const std::vector<float>& mono, double atSeconds, float gain, float pan) {
  const size_t start = framesFor(atSeconds, rate_);
  if (start >= frames()) return;
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
  const float gl = gain * std::cos(angle) * std::sqrt(2.0f);
  const float gr = gain * std::sin(angle) * std::sqrt(2.0f);
  const size_t n = std::min(mono.size(), frames() - start);
  for (size_t i = 0; i < n; ++i) {
    left_[start + i] += gl * mono[i];
    right_[start + i] += gr * mono[i];
  }
}

// Matches frames by index from the start without converting rates, so both tracks must share one.
void Track::add(const Track& other, float gain) {
  const size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    left_[i] += gain * other.left_[i];
    right_[i] += gain * other.right_[i];
  }
}

namespace {

class Comb {
 public:
  explicit Comb(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
  float process(float x, float feedback, float damp) {
    float out = buffer_[index_];
    // A one-pole lowpass inside the feedback path: the higher damp is, the sooner high frequencies
    // die away.
    store_ = out * (1 - damp) + store_ * damp;
    buffer_[index_] = x + store_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return out;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
  float store_ = 0;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
  // An impulse of 1 comes out as -1, then as 1, 0.5, 0.25 and so on, one buffer length apart.
  float process(float x) {
    float delayed = buffer_[index_];
    buffer_[index_] = x + delayed * 0.5f;
    if (++index_ == buffer_.size()) index_ = 0;
    return delayed - x;
  }

 private:
  std::vector<float> buffer_;
  size_t index_ = 0;
};

// One channel of the reverb; lengths in samples at 44.1 kHz, scaled to the rate. The combs
// and all-passes run over the whole buffer in turn, which keeps their state in registers.
void reverbChannel(std::vector<float>& x, const std::vector<float>& input, const ReverbSettings& s,
                   int rate, size_t spread) {
  static const size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const size_t kAllpasses[] = {556, 441, 341, 225};
  const double scale = double(rate) / 44100;
  // The clamp holds feedback between 0.7 and 0.98; below 1, the tail must die out.
  const float feedback = 0.7f + 0.28f * std::clamp(s.room, 0.0f, 1.0f);
  const float damp = 0.4f * std::clamp(s.damp, 0.0f, 1.0f);
  std::vector<float> in(input.size()), wet(input.size(), 0.0f);
  for (size_t i = 0; i < in.size(); ++i) in[i] = input[i] * 0.015f;
  // Four combs at a time: their feedback loops are independent, so they overlap in the CPU.
  for (size_t g = 0; g < std::size(kCombs); g += 4) {
    Comb a(size_t((kCombs[g] + spread) * scale)), b(size_t((kCombs[g + 1] + spread) * scale));
    Comb c(size_t((kCombs[g + 2] + spread) * scale)), d(size_t((kCombs[g + 3] + spread) * scale));
    for (size_t i = 0; i < in.size(); ++i)
      wet[i] += a.process(in[i], feedback, damp) + b.process(in[i], feedback, damp) +
                c.process(in[i], feedback, damp) + d.process(in[i], feedback, damp);
  }
  for (size_t len : kAllpasses) {
    Allpass allpass(size_t((len + spread) * scale));
    for (float& v : wet) v = allpass.process(v);
  }
  for (size_t i = 0; i < x.size(); ++i) x[i] = s.dry * x[i] + 3 * s.wet * wet[i];
}

}  // namespace

void Track::reverb(const ReverbSettings& settings) {
  // Both channels hear the same mono sum; the right one's delays are a little longer.
  std::vector<float> mono(frames());
  // Summed before either channel is processed, because reverbChannel() overwrites left_ while the
  // right channel still needs the dry sound.
  for (size_t i = 0; i < frames(); ++i) mono[i] = 0.5f * (left_[i] + right_[i]);
  reverbChannel(left_, mono, settings, rate_, 0);
  reverbChannel(right_, mono, settings, rate_, 23);
}

// Adds everything past the loop point back onto the loop, lap after lap: with a loop of 100
// frames, frame 230 lands on 30. A loop of zero, or one not shorter than the track, changes
// nothing.
void Track::foldLoop(double loopSeconds) {
  const size_t loop = framesFor(loopSeconds, rate_);
  if (loop == 0 || loop >= frames()) return;
  for (size_t i = loop; i < frames(); ++i) {
    left_[i % loop] += left_[i];
    right_[i % loop] += right_[i];
  }
  left_.resize(loop);
  right_.resize(loop);
}

void Track::compressLoop(float thresholdDb, float ratio, float attackSeconds,
                         float releaseSeconds) {
  const size_t n = frames();
  if (n == 0) return;
  const float threshold = dbToGain(thresholdDb);
  // The gain each frame would need on its own...
  std::vector<float> gain(n);
  for (size_t i = 0; i < n; ++i) {
    // The louder channel sets one gain for both, so the stereo image does not shift.
    float x = std::max(std::fabs(left_[i]), std::fabs(right_[i]));
    // With threshold 0.25 and ratio 4, a level of 0.5 gets gain 0.59 and comes out near 0.3: 6 dB
    // over becomes 1.5 dB over.
    gain[i] = x > threshold ? std::pow(x / threshold, 1 / ratio - 1) : 1;
  }
  // ...then smoothed: running backwards it starts falling `attackSeconds` before a peak
  // (looking ahead), running forwards it recovers over `releaseSeconds`. Two laps of each
  // settle the start of the loop on its end.
  const float attack = 1 - std::exp(-1 / (attackSeconds * rate_));
  const float release = 1 - std::exp(-1 / (releaseSeconds * rate_));
  float g = 1;
  for (int lap = 0; lap < 2; ++lap)
    for (size_t k = n; k-- > 0;) {
      // min() takes a needed drop at once, while the other term creeps back towards 1, so the gain
      // never exceeds what the frame needs.
      g = std::min(gain[k], g + (1 - g) * attack);
      gain[k] = g;
    }
  g = 1;
  for (int lap = 0; lap < 2; ++lap)
    for (size_t i = 0; i < n; ++i) {
      g = std::min(gain[i], g + (1 - g) * release);
      // The first lap only settles g; applying the gain there too would compress the samples
      // twice.
      if (lap == 1) {
        left_[i] *= g;
        right_[i] *= g;
      }
    }
}

float Track::peak() const {
  // The qualifier is needed because the member peak() hides the free function.
  return std::max(synth::peak(left_), synth::peak(right_));
}

// One gain, from the louder channel, keeps the balance between left and right.
void Track::normalise(float peakDb) {
  float p = peak();
  if (p <= 0) return;
  float g = dbToGain(peakDb) / p;
  for (float& v : left_) v *= g;
  for (float& v : right_) v *= g;
}

AudioClip Track::clip() const {
  AudioClip c;
  c.sampleRate = rate_;
  c.channels = 2;
  c.samples.resize(2 * frames());
  for (size_t i = 0; i < frames(); ++i) {
    c.samples[2 * i] = left_[i];
    c.samples[2 * i + 1] = right_[i];
  }
  return c;
}

}  // namespace dv::synth
