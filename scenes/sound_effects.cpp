// One-shot effects: clicks, ticks, the level's fanfare and sting, the cow and the coin.
#include <cmath>

#include "engine/audio/synth.h"
#include "scenes/sound_designs.h"

namespace dv::sound_designs {

using namespace synth;

namespace {

// A struck resonance: frequency (Hz), time constant of its decay (s), level.
struct Mode {
  float hz, tau, level;
};

// A block struck once: a few damped modes and a short burst of filtered noise for the
// contact. Short one-shots share this shape; the modes give the material.
std::vector<float> struck(const std::vector<Mode>& modes, float noiseHz, float noiseTau,
                          float noiseLevel, float seconds, uint32_t seed) {
  Noise noise(seed);
  Biquad contact;
  contact.setBandpass(noiseHz, 1.2f);
  std::vector<DampedSine> ringing;
  for (const Mode& m : modes) ringing.emplace_back(m.hz, m.tau, m.level);
  DampedSine knock(0, noiseTau, noiseLevel, kPi / 2);  // a plain exponential fall
  auto out = render(seconds, [&](float) {
    float v = 0;
    for (auto& r : ringing) v += r.next();
    return v + contact.process(noise.next()) * knock.next();
  });
  fadeEdges(out, 0.0004f, 0.004f);
  normalise(out, kEffectPeak);
  return out;
}

// A brass-like voice: two slightly detuned saws and a soft square an octave down, through a
// low-pass that opens on the attack; vibrato comes in after `vibratoFrom` seconds.
std::vector<float> brass(float midi, float held, float release, float brightness, float vibratoFrom,
                         float droopCents = 0) {
  const float hz = noteHz(midi);
  Oscillator a(Oscillator::Shape::Saw, hz), b(Oscillator::Shape::Saw, hz, kRate, 0.37f);
  Oscillator sub(Oscillator::Shape::Square, hz / 2);
  Biquad tone;
  const auto amp = Envelope{0.018f, 0.25f, 0.75f, release}.samples(held);
  const auto filter = Envelope{0.04f, 0.3f, 0.55f, release}.samples(held);
  std::vector<float> out(amp.size());
  for (size_t i = 0; i < out.size(); ++i) {
    // Pitch and filter move slowly: every 16 frames is often enough.
    if (i % 16 == 0) {
      float t = float(i) / kRate;
      float vib =
          t > vibratoFrom ? 0.004f * sine(5.5 * t) * std::min(1.0f, (t - vibratoFrom) * 3) : 0;
      float droop = std::pow(2.0f, droopCents / 1200 * std::min(1.0f, t / (held + release)));
      float f = hz * (1 + vib) * droop;
      a.setFrequency(f * 1.0023f);
      b.setFrequency(f / 1.0023f);
      sub.setFrequency(f / 2);
      tone.setLowpass(hz * (1.5f + brightness * 6 * filter[i]), 0.9f);
    }
    out[i] = amp[i] * tone.process(0.45f * (a.next() + b.next()) + 0.25f * sub.next());
  }
  return out;
}

// A bell-like tone: a sine with weaker upper partials that die sooner.
std::vector<float> chime(float midi, float seconds, float tau) {
  const float hz = noteHz(midi);
  DampedSine p1(hz, tau), p2(2 * hz, 0.5f * tau, 0.3f), p3(3 * hz, 0.3f * tau, 0.12f);
  return render(seconds, [&](float t) {
    return std::min(1.0f, t / 0.002f) * (p1.next() + p2.next() + p3.next());
  });
}

AudioClip finish(Track& track, float room, float wet) {
  track.reverb({room, 0.5f, wet, 1});
  track.normalise(kEffectPeak);
  return track.clip();
}

}  // namespace

AudioClip click() {
  // Wood: a low body mode and two quickly dying upper ones, a soft knock of noise.
  return monoClip(struck({{1150, 0.014f, 1}, {2650, 0.006f, 0.55f}, {4300, 0.003f, 0.3f}}, 3000,
                         0.0015f, 0.5f, kClickSeconds, 11));
}

AudioClip countdownTick() {
  // Drier and higher than the click: shorter modes, a sharper knock.
  return monoClip(
      struck({{2400, 0.005f, 1}, {5100, 0.0025f, 0.45f}}, 6000, 0.0008f, 0.4f, kTickSeconds, 23));
}

AudioClip levelComplete() {
  // C major, climbing C5 E5 G5 C6 and held as a chord, with a bell on the top note.
  Track track(kLevelCompleteSeconds);
  const float notes[] = {72, 76, 79, 84};
  const float pans[] = {-0.35f, -0.1f, 0.1f, 0.35f};
  const float gap = 0.12f;
  for (int i = 0; i < 4; ++i) {
    float start = gap * i;
    track.add(brass(notes[i], 1.35f - start, 0.5f, 1.0f, 0.45f), start, 0.6f, pans[i]);
  }
  track.add(chime(96, 1.2f, 0.35f), 3 * gap, 0.18f, 0.2f);
  return finish(track, 0.55f, 0.22f);
}

AudioClip levelFailed() {
  // Down a minor third, G4 to E4, the second note sagging and wavering as it fades.
  Track track(kLevelFailedSeconds);
  track.add(brass(67, 0.34f, 0.12f, 0.45f, 1.0f), 0, 0.8f);
  track.add(brass(64, 0.85f, 0.4f, 0.4f, 0.15f, -35), 0.4, 0.8f);
  return finish(track, 0.5f, 0.18f);
}

AudioClip moo() {
  // A buzzy low voice, "mm" opening to "oo": the pitch lifts, holds and sinks; formant
  // filters move from the closed hum to the open vowel.
  const float seconds = kMooSeconds;
  Oscillator saw(Oscillator::Shape::Saw, 110);
  Oscillator pulse(Oscillator::Shape::Square, 110, kRate, 0.25f);
  Noise breath(5);
  Biquad f1, f2, f3, breathBand, mouth;
  breathBand.setBandpass(1300, 1.5f);
  f3.setBandpass(2500, 8);
  size_t frame = 0;
  auto out = render(seconds, [&](float t) {
    // The voice and the mouth move slowly: every 16 frames is often enough.
    if (frame++ % 16 == 0) {
      float u = t / seconds;
      float glide = u < 0.22f ? 104 + 32 * (u / 0.22f) : 136 - 38 * (u - 0.22f) / 0.78f;
      float hz = glide * (1 + 0.012f * sine(6.0 * t));
      saw.setFrequency(hz);
      pulse.setFrequency(hz);
      float open = std::min(1.0f, u / 0.3f);
      f1.setBandpass(250 + 150 * open, 3);
      f2.setBandpass(650 + 250 * open, 5);
      mouth.setLowpass(450 + 1100 * open, 0.7f);
    }
    float source = 0.7f * saw.next() + 0.3f * pulse.next();
    float voice = f1.process(source) + 0.5f * f2.process(source) + 0.1f * f3.process(source);
    voice = mouth.process(voice) + 0.05f * breathBand.process(breath.next());
    float amp = std::min(1.0f, t / 0.12f) * std::min(1.0f, (seconds - t) / 0.35f);
    return amp * voice;
  });
  Track track(seconds);
  track.add(out, 0);
  return finish(track, 0.4f, 0.1f);
}

AudioClip coin() {
  // B5 then E6: a short first strike, the second left to ring.
  Track track(kCoinSeconds);
  auto first = chime(83, 0.09f, 0.06f);
  fadeEdges(first, 0, 0.012f);
  track.add(first, 0, 0.8f, -0.1f);
  track.add(chime(88, 0.7f, 0.16f), 0.075, 1.0f, 0.1f);
  return finish(track, 0.35f, 0.15f);
}

}  // namespace dv::sound_designs
