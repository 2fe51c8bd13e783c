#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/sample_ring.h"
#include "engine/audio/synth.h"

namespace dv::synth {
namespace {

// Power at one frequency (Goertzel), normalised so a full-scale sine reads about 0 dB.
float powerDb(const std::vector<float>& x, float hz) {
  const double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  double p = s1 * s1 + s2 * s2 - c * s1 * s2;
  return float(10 * std::log10(p / (x.size() * x.size() / 4.0) + 1e-30));
}

// A 3.1 kHz wave's harmonics above the Nyquist limit fold back to frequencies that are not
// harmonics: the "hiss" of a naive oscillator. Sums the power of those that land where they
// are easily heard, below 15 kHz.
float foldedPowerDb(const std::vector<float>& x) {
  const float f0 = 3100;
  double total = 0;
  for (int k = 8; k <= 40; ++k) {
    float folded = std::fmod(k * f0, float(kRate));
    if (folded > kRate / 2) folded = kRate - folded;
    if (folded < 15000) total += std::pow(10.0, powerDb(x, folded) / 10);
  }
  return float(10 * std::log10(total));
}

std::vector<float> naive(float (*shape)(float), size_t n) {
  std::vector<float> out(n);
  double phase = 0;
  for (float& v : out) {
    v = shape(float(phase));
    phase += 3100.0 / kRate;
    phase -= std::floor(phase);
  }
  return out;
}

TEST(Synth, OscillatorsFoldBackFarLessThanNaiveOnes) {
  struct Case {
    Oscillator::Shape shape;
    float (*naive)(float);
    const char* what;
  } cases[] = {
      {Oscillator::Shape::Saw, [](float t) { return 2 * t - 1; }, "saw"},
      {Oscillator::Shape::Square, [](float t) { return t < 0.5f ? 1.0f : -1.0f; }, "square"},
      {Oscillator::Shape::Triangle, [](float t) { return t < 0.5f ? 4 * t - 1 : 3 - 4 * t; },
       "triangle"},
  };
  const size_t n = kRate / 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Oscillator osc(c.shape, 3100);
    std::vector<float> good(n);
    for (float& v : good) v = osc.next();
    auto bad = naive(c.naive, n);
    // The fundamental is the same; the folded harmonics are much weaker.
    EXPECT_NEAR(powerDb(good, 3100), powerDb(bad, 3100), 1.0);
    EXPECT_LT(foldedPowerDb(good), foldedPowerDb(bad) - 20);
    EXPECT_LT(foldedPowerDb(good) - powerDb(good, 3100), -35);
  }
}

TEST(Synth, PluckedStringIsInTuneAndDies) {
  const float hz = 220;
  Pluck string(hz, 1.0f, 0.6f, 7);
  std::vector<float> x(kRate);
  for (float& v : x) v = string.next();
  // Autocorrelation over a second's middle: the best lag near one period is the period.
  auto corr = [&](int lag) {
    double s = 0;
    for (size_t i = 4800; i < 24000; ++i) s += x[i] * x[i + lag];
    return s;
  };
  int best = 0;
  double bestValue = -1e30;
  for (int lag = 150; lag < 300; ++lag)
    if (double c = corr(lag); c > bestValue) bestValue = c, best = lag;
  // Refine between samples with a parabola through the neighbours.
  double a = corr(best - 1), b = corr(best), c = corr(best + 1);
  double period = best + 0.5 * (a - c) / (a - 2 * b + c);
  EXPECT_NEAR(kRate / period, hz, hz * 0.003);

  float early = 0, late = 0;
  for (int i = 0; i < 2400; ++i) early = std::max(early, std::fabs(x[i]));
  for (int i = kRate - 2400; i < kRate; ++i) late = std::max(late, std::fabs(x[i]));
  EXPECT_LT(late, early * dbToGain(-45)) << "about -60 dB after its decay time";
}

TEST(Synth, EnvelopeShape) {
  Envelope e{0.01f, 0.1f, 0.5f, 0.2f};
  EXPECT_FLOAT_EQ(e.at(0, 1), 0);
  EXPECT_FLOAT_EQ(e.at(0.005f, 1), 0.5f);
  EXPECT_FLOAT_EQ(e.at(0.01f, 1), 1);
  EXPECT_NEAR(e.at(0.9f, 1), 0.5f, 1e-3);
  EXPECT_NEAR(e.at(1.2f, 1), 0.5f * 0.001f, 1e-4);
  EXPECT_FLOAT_EQ(e.at(-1, 1), 0);
  // Let go during the attack: the release starts from where the level got to.
  EXPECT_NEAR(e.at(0.005f, 0.005f), 0.5f, 1e-6);
}

TEST(Synth, FoldLoopCarriesTheTailToTheStart) {
  Track t(1.5, 1000);
  t.add(std::vector<float>(600, 1.0f), 0.8);  // rings 0.4 s past a 1 s loop
  t.foldLoop(1.0);
  ASSERT_EQ(t.frames(), 1000u);
  EXPECT_FLOAT_EQ(t.left()[0], 1);
  EXPECT_FLOAT_EQ(t.left()[399], 1);
  EXPECT_FLOAT_EQ(t.left()[400], 0);
  EXPECT_FLOAT_EQ(t.left()[999], 1);
}

TEST(Synth, TrackPansWithEqualPowerAndNormalisesBothSides) {
  Track t(0.01, 1000);
  t.add(std::vector<float>(10, 0.5f), 0, 1, -1);
  EXPECT_NEAR(t.left()[0], 0.5f * std::sqrt(2.0f), 1e-6);
  EXPECT_NEAR(t.right()[0], 0, 1e-6);
  t.normalise(-6);
  EXPECT_NEAR(t.peak(), dbToGain(-6), 1e-6);
}

TEST(Synth, CompressLoopHoldsPeaksDownAndLeavesQuietPartsAlone) {
  Track t(1, 1000);
  for (size_t i = 0; i < t.frames(); ++i) t.left()[i] = t.right()[i] = i % 250 == 0 ? 1 : 0.05f;
  t.compressLoop(-12, 4, 0.002f, 0.02f);
  EXPECT_LT(t.peak(), dbToGain(-6));
  EXPECT_NEAR(t.left()[125], 0.05f, 1e-3);
}

TEST(SampleRing, WrapsAroundAndNeverOverfills) {
  SampleRing ring(6);  // rounded up to 8
  ASSERT_EQ(ring.capacity(), 8u);
  float in[16];
  for (int i = 0; i < 16; ++i) in[i] = float(i + 1);
  float out[16] = {};
  EXPECT_EQ(ring.write(in, 5), 5u);
  EXPECT_EQ(ring.read(out, 3), 3u);
  EXPECT_EQ(ring.write(in + 5, 10), 6u) << "only the free room goes in";
  EXPECT_EQ(ring.filled(), 8u);
  EXPECT_EQ(ring.read(out, 16), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], float(i + 4));
  EXPECT_EQ(ring.read(out, 1), 0u);
}

}  // namespace
}  // namespace dv::synth
