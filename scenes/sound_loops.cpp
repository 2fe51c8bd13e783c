// Loops: the vehicle engine, the dairy plant's hum and the farm's birds and wind. Each loop
// is periodic over its length (whole cycles, wrapped tails, filters run around the loop), so
// it repeats without a seam.
#include <cmath>

#include "engine/audio/synth.h"
#include "scenes/sound_designs.h"

namespace dv::sound_designs {

using namespace synth;

namespace {

// Adds `burst` into `loop` at `at` frames, wrapping past the end to the start.
void addWrapped(std::vector<float>& loop, const std::vector<float>& burst, size_t at, float gain) {
  for (size_t i = 0; i < burst.size(); ++i) loop[(at + i) % loop.size()] += gain * burst[i];
}

// One call of a bird: a sine whose pitch sweeps from `fromHz` to `toHz` under a smooth
// swell, with a faint second harmonic.
std::vector<float> chirp(float fromHz, float toHz, float seconds) {
  double phase = 0;
  return render(seconds, [&](float t) {
    float u = t / seconds;
    float hz = fromHz + (toHz - fromHz) * u;
    phase += hz / kRate;
    float w = sine(0.5 * u);
    return w * w * (sine(phase) + 0.12f * sine(2 * phase));
  });
}

}  // namespace

AudioClip engineLoop() {
  // A four-cylinder at 40 firings a second (pitch 1), one second long: each firing is a
  // thump of low resonances and a puff of noise; the cylinders differ a little, as real
  // ones do, which repeats every four firings (10 Hz).
  const int firingsPerSecond = 40;
  std::vector<float> loop(framesFor(kEngineLoopSeconds));
  const float cylinder[] = {1.0f, 0.82f, 0.93f, 0.77f};
  Noise noise(3);
  for (int n = 0; n < firingsPerSecond; ++n) {
    DampedSine low(92, 0.012f), high(215, 0.012f, 0.45f, 1), puff(0, 0.004f, 0.35f, kPi / 2);
    auto thump =
        render(0.06, [&](float) { return low.next() + high.next() + noise.next() * puff.next(); });
    addWrapped(loop, thump, framesFor(double(n) / firingsPerSecond), cylinder[n % 4]);
  }
  for (size_t i = 0; i < loop.size(); ++i) {
    float t = float(i) / kRate;
    loop[i] += 0.25f * sine(40.0 * t) + 0.12f * sine(80.0 * t + 0.08);
  }
  Biquad body, dc;
  body.setLowpass(1600, 0.8f);
  dc.setHighpass(25, 0.7f);
  filterLoop(loop, [&](float x) { return dc.process(body.process(x)); });
  normalise(loop, kEngineLoopPeak);
  return monoClip(std::move(loop));
}

AudioClip machineHum() {
  // Two seconds: motor hum on 100 Hz with its harmonics, a thin whine beating once a
  // second, and a low rumble of filtered noise. Every frequency fits whole cycles into the
  // loop.
  std::vector<float> loop(framesFor(kHumSeconds));
  const float harmonics[][2] = {{100, 1}, {200, 0.5f}, {300, 0.32f}, {400, 0.14f}, {600, 0.07f}};
  for (size_t i = 0; i < loop.size(); ++i) {
    float t = float(i) / kRate;
    float v = 0;
    for (auto& h : harmonics) v += h[1] * sine(double(h[0]) * t);
    v += 0.035f * (sine(740.0 * t) + sine(741.0 * t));
    loop[i] = v;
  }
  std::vector<float> rumble(loop.size());
  Noise noise(9);
  for (float& v : rumble) v = noise.next();
  Biquad low;
  low.setLowpass(260, 0.7f);
  filterLoop(rumble, [&](float x) { return low.process(x); });
  for (size_t i = 0; i < loop.size(); ++i) loop[i] += 0.6f * rumble[i];
  normalise(loop, kHumPeak);
  return monoClip(std::move(loop));
}

AudioClip birds() {
  // A few birds at different distances: a sweet two-note whistle, a rising "tweet" in
  // threes and a fast trill, scattered over the loop.
  const double tail = 2;
  Track track(kAmbienceSeconds + tail);
  Noise pick(17);
  auto jitter = [&](float spread) { return (pick.uniform() * 2 - 1) * spread; };

  for (double at = 0.4; at < kAmbienceSeconds; at += 2.7 + jitter(0.6)) {
    float pan = jitter(0.8f);
    float gain = 0.55f + 0.35f * pick.uniform();
    int kind = static_cast<int>(pick.uniform() * 3);
    if (kind == 0) {
      track.add(chirp(3900, 3700, 0.32f), at, gain, pan);
      track.add(chirp(3350, 3200, 0.36f), at + 0.45, gain, pan);
    } else if (kind == 1) {
      for (int k = 0; k < 3; ++k)
        track.add(chirp(3200 + 150 * k, 4700, 0.09f), at + 0.14 * k, gain * 0.8f, pan);
    } else {
      int count = 8 + static_cast<int>(pick.uniform() * 5);
      for (int k = 0; k < count; ++k)
        track.add(chirp(5400, 4900, 0.028f), at + 0.045 * k, gain * 0.55f, pan);
    }
  }
  track.reverb({0.8f, 0.5f, 0.3f, 1});
  track.foldLoop(kAmbienceSeconds);
  track.normalise(kAmbiencePeak);
  return track.clip();
}

AudioClip wind() {
  // Two decorrelated noises through a band-pass whose centre wanders, swelling in gusts; the
  // wandering and the gusts repeat over the loop.
  const size_t n = framesFor(kAmbienceSeconds);
  std::vector<float> a(n), b(n);
  Noise na(31), nb(37);
  for (size_t i = 0; i < n; ++i) {
    a[i] = na.next();
    b[i] = nb.next();
  }
  // The wandering centre and the gusts, once for the loop.
  std::vector<float> centre(n), gust(n);
  for (size_t i = 0; i < n; ++i) {
    double u = double(i) / double(n);
    centre[i] = 380 + 180 * sine(u) + 110 * sine(3 * u + 0.16);
    gust[i] = 0.6f + 0.25f * sine(u + 0.08) + 0.15f * sine(4 * u);
  }
  auto shape = [&](std::vector<float>& x, float spread) {
    Biquad band, soft;
    soft.setLowpass(1400, 0.7f);
    size_t i = 0;
    filterLoop(x, [&](float v) {
      size_t k = i++ % n;
      if (k % 32 == 0) band.setBandpass(centre[k] * spread, 0.9f);
      return gust[k] * soft.process(band.process(v));
    });
  };
  shape(a, 1);
  shape(b, 1.15f);
  Track track(kAmbienceSeconds);
  for (size_t i = 0; i < n; ++i) {
    track.left()[i] = a[i] + 0.4f * b[i];
    track.right()[i] = b[i] + 0.4f * a[i];
  }
  track.normalise(kAmbiencePeak - 2);
  return track.clip();
}

AudioClip ambience(const AudioClip& birdsClip, const AudioClip& windClip) {
  AudioClip out = windClip;
  const size_t n = std::min(out.samples.size(), birdsClip.samples.size());
  for (size_t i = 0; i < n; ++i) out.samples[i] += birdsClip.samples[i];
  normalise(out.samples, kAmbiencePeak);
  return out;
}

}  // namespace dv::sound_designs
