// The three music loops: a small country band of plucked bass, strummed guitar and a light
// lead, eight bars each, played from a score and folded so that the loop joins seamlessly.
#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "scenes/sound_designs.h"

namespace dv::sound_designs {

using namespace synth;

namespace {

struct Chord {
  int root;  // pitch class, 0 = C
  bool minor = false;
};

// A note of the lead: start and length in beats, MIDI pitch.
struct Note {
  float beat, beats;
  int midi;
};

enum class Lead { Whistle, Banjo };
enum class Strum {
  Ringing,    // a soft strum on beats 1 and 3 left to ring: gentle
  BoomChick,  // short muted strums on 2 and 4 between the bass notes
  Shuffle,    // boom-chick with soft up-strums on the off-beats
};

struct Tune {
  float bpm;
  std::vector<Chord> bars;  // one chord a bar, 4/4
  std::vector<Note> melody;
  Lead lead;
  Strum strum;
  uint32_t seed;
};

constexpr float kRingOut = 2.5f;  // seconds rendered past the loop for tails to fold back

// The four lowest chord tones from E3 up: a guitar-like voicing that moves little.
std::vector<int> voicing(const Chord& c) {
  const int tones[] = {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
  std::vector<int> out;
  for (int m = 52; m < 80 && out.size() < 4; ++m)
    for (int t : tones)
      if (m % 12 == t % 12) out.push_back(m);
  return out;
}

// The chord's root between E2 and D#3.
int bassRoot(const Chord& c) {
  return 40 + (c.root - 4 + 12) % 12;
}

// A note held for `held` seconds, then damped over `release`; the string may fade sooner.
std::vector<float> damped(Pluck string, float held, float release) {
  // A few milliseconds of attack take the spike off the pluck without dulling it.
  auto out = Envelope{0.003f, 0, 1, release}.samples(held);
  for (float& v : out) v *= string.next();
  return out;
}

std::vector<float> bass(int midi, float held, uint32_t seed) {
  const float hz = noteHz(float(midi));
  auto out = damped(Pluck(hz, 1.8f, 0.3f, seed), held, 0.08f);
  // A round sine under the string gives the body a small speaker would lose.
  DampedSine body(hz, 0.35f, 0.35f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = float(i) / kRate;
    out[i] += body.next() * std::min(1.0f, t / 0.004f) *
              std::min(1.0f, (float(out.size()) / kRate - t) / 0.05f);
  }
  Biquad warm;
  warm.setLowpass(900, 0.7f);
  for (float& v : out) v = warm.process(v);
  return out;
}

// A strum: the strings a few milliseconds apart, low to high going down, high to low up.
std::vector<float> strum(const Chord& chord, bool down, float held, float brightness,
                         uint32_t seed) {
  auto notes = voicing(chord);
  if (!down) std::reverse(notes.begin(), notes.end());
  const float spacing = 0.011f;
  std::vector<float> out(framesFor(held + 0.12f + spacing * notes.size()));
  for (size_t k = 0; k < notes.size(); ++k) {
    auto s = damped(Pluck(noteHz(float(notes[k])), 2.2f, brightness, seed + uint32_t(k)),
                    held - spacing * k, 0.1f);
    size_t at = framesFor(spacing * k);
    for (size_t i = 0; i < s.size() && at + i < out.size(); ++i) out[at + i] += s[i];
  }
  Biquad body, thin;
  body.setLowpass(4500, 0.7f);
  thin.setHighpass(110, 0.7f);
  for (float& v : out) v = thin.process(body.process(v));
  return out;
}

// A soft whistle: a sine with a breath of noise around it and a vibrato that comes in late.
std::vector<float> whistle(int midi, float held, uint32_t seed) {
  const float hz = noteHz(float(midi));
  const auto env = Envelope{0.04f, 0.2f, 0.85f, 0.14f}.samples(held);
  Noise noise(seed);
  Biquad breath;
  breath.setBandpass(hz, 12);
  double phase = 0;
  float vib = 1;
  std::vector<float> out(env.size());
  for (size_t i = 0; i < out.size(); ++i) {
    if (i % 16 == 0) {
      float t = float(i) / kRate;
      vib = 1 + 0.005f * sine(5.0 * t) * std::min(1.0f, std::max(0.0f, t - 0.15f) * 4);
    }
    phase += hz * vib / kRate;
    float tone = sine(phase) + 0.06f * sine(2 * phase) + 0.4f * breath.process(noise.next());
    out[i] = env[i] * tone;
  }
  return out;
}

std::vector<float> banjo(int midi, float held, uint32_t seed) {
  auto out = damped(Pluck(noteHz(float(midi)), 0.7f, 0.85f, seed), held, 0.06f);
  Biquad twang;
  twang.setHighpass(260, 0.8f);
  for (float& v : out) v = twang.process(v);
  return out;
}

double loopLength(const Tune& tune) {
  const float beat = 60 / tune.bpm;
  return double(tune.bars.size()) * 4 * beat;
}

AudioClip play(const Tune& tune) {
  const float beat = 60 / tune.bpm;
  const double loopSeconds = loopLength(tune);
  Track band(loopSeconds + kRingOut);
  uint32_t seed = tune.seed;

  for (size_t bar = 0; bar < tune.bars.size(); ++bar) {
    const Chord& chord = tune.bars[bar];
    const double start = double(bar) * 4 * beat;
    const int root = bassRoot(chord);
    const int fifth = root + 7 > 51 ? root - 5 : root + 7;
    band.add(bass(root, 0.9f * beat, ++seed), start, 0.9f);
    band.add(bass(fifth, 0.9f * beat, ++seed), start + 2 * beat, 0.8f);
    switch (tune.strum) {
      case Strum::Ringing:
        band.add(strum(chord, true, 1.9f * beat, 0.55f, seed += 8), start, 0.52f, -0.3f);
        band.add(strum(chord, true, 1.9f * beat, 0.5f, seed += 8), start + 2 * beat, 0.4f, -0.3f);
        break;
      case Strum::BoomChick:
      case Strum::Shuffle:
        for (int b : {1, 3}) {
          band.add(strum(chord, true, 0.3f * beat, 0.7f, seed += 8), start + b * beat, 0.54f,
                   -0.3f);
          if (tune.strum == Strum::Shuffle)
            band.add(strum(chord, false, 0.2f * beat, 0.6f, seed += 8), start + (b + 0.5) * beat,
                     0.3f, -0.3f);
        }
        break;
    }
  }
  for (const Note& n : tune.melody) {
    float held = n.beats * beat * 0.92f;
    auto note =
        tune.lead == Lead::Whistle ? whistle(n.midi, held, ++seed) : banjo(n.midi, held, ++seed);
    band.add(note, n.beat * beat, tune.lead == Lead::Whistle ? 0.19f : 1.1f, 0.25f);
  }
  band.reverb({0.6f, 0.45f, 0.16f, 1});
  band.foldLoop(loopSeconds);
  // Plucks are all attack; holding their peaks down lets the loop sit at a steady level.
  band.normalise(0);
  band.compressLoop(-14, 4, 0.002f, 0.15f);
  band.normalise(kMusicPeak);
  return band.clip();
}

const Tune& menuTune() {
  // G major, unhurried: a whistled tune over ringing strums.
  static const Tune tune{
      92,
      {{7}, {0}, {7}, {2}, {4, true}, {0}, {2}, {2}},
      {{0, 1.5f, 71},    {1.5f, 0.5f, 74}, {2, 1, 79},     {3, 1, 76},        {4, 1.5f, 76},
       {5.5f, 0.5f, 74}, {6, 1, 72},       {7, 1, 76},     {8, 1.5f, 74},     {9.5f, 0.5f, 71},
       {10, 1, 67},      {11, 1, 69},      {12, 2, 69},    {14, 1, 66},       {15, 1, 69},
       {16, 1, 67},      {17, 1, 71},      {18, 1.5f, 76}, {19.5f, 0.5f, 74}, {20, 1, 76},
       {21, 1, 79},      {22, 1, 76},      {23, 1, 72},    {24, 1.5f, 74},    {25.5f, 0.5f, 69},
       {26, 1, 66},      {27, 1, 69},      {28, 3, 74}},
      Lead::Whistle,
      Strum::Ringing,
      100};
  return tune;
}

const Tune& garageTune() {
  // D major, bright and busy: banjo runs over a shuffling boom-chick.
  static const Tune tune{
      112,
      {{2}, {2}, {7}, {9}, {2}, {7}, {9}, {9}},
      {{0, 0.5f, 78},     {0.5f, 0.5f, 81},  {1, 0.5f, 78},     {1.5f, 0.5f, 76},
       {2, 1, 74},        {3, 1, 69},        {4, 0.5f, 71},     {4.5f, 0.5f, 74},
       {5, 0.5f, 76},     {5.5f, 0.5f, 78},  {6, 1.5f, 81},     {7.5f, 0.5f, 78},
       {8, 0.5f, 74},     {8.5f, 0.5f, 79},  {9, 1, 83},        {10, 0.5f, 81},
       {10.5f, 0.5f, 79}, {11, 1, 74},       {12, 1, 76},       {13, 0.5f, 73},
       {13.5f, 0.5f, 76}, {14, 1.5f, 81},    {15.5f, 0.5f, 76}, {16, 1, 78},
       {17, 0.5f, 74},    {17.5f, 0.5f, 78}, {18, 1, 81},       {19, 1, 78},
       {20, 0.5f, 79},    {20.5f, 0.5f, 83}, {21, 0.5f, 81},    {21.5f, 0.5f, 79},
       {22, 1, 74},       {23, 1, 71},       {24, 0.5f, 73},    {24.5f, 0.5f, 76},
       {25, 1, 81},       {26, 0.5f, 79},    {26.5f, 0.5f, 76}, {27, 1, 73},
       {28, 1, 76},       {29, 1, 69},       {30, 0.5f, 73},    {30.5f, 0.5f, 76}},
      Lead::Banjo,
      Strum::Shuffle,
      200};
  return tune;
}

const Tune& levelTune() {
  // C major at a steady walk: a whistled tune over boom-chick, easy to drive to.
  static const Tune tune{
      100,
      {{0}, {5}, {0}, {7}, {9, true}, {5}, {7}, {7}},
      {{0, 1, 76},        {1, 1, 79},       {2, 0.5f, 76}, {2.5f, 0.5f, 74}, {3, 1, 72},
       {4, 1, 69},        {5, 1, 72},       {6, 1.5f, 77}, {7.5f, 0.5f, 76}, {8, 1, 76},
       {9, 0.5f, 72},     {9.5f, 0.5f, 74}, {10, 1, 76},   {11, 1, 79},      {12, 2, 74},
       {14, 1, 71},       {15, 1, 74},      {16, 1, 72},   {17, 1, 76},      {18, 1.5f, 81},
       {19.5f, 0.5f, 79}, {20, 1, 77},      {21, 1, 81},   {22, 0.5f, 79},   {22.5f, 0.5f, 77},
       {23, 1, 76},       {24, 1, 74},      {25, 1, 79},   {26, 0.5f, 77},   {26.5f, 0.5f, 76},
       {27, 1, 74},       {28, 1, 71},      {29, 1, 74},   {30, 1.5f, 67}},
      Lead::Whistle,
      Strum::BoomChick,
      300};
  return tune;
}

}  // namespace

AudioClip menuMusic() {
  return play(menuTune());
}
AudioClip garageMusic() {
  return play(garageTune());
}
AudioClip levelMusic() {
  return play(levelTune());
}

double menuMusicSeconds() {
  return loopLength(menuTune());
}
double garageMusicSeconds() {
  return loopLength(garageTune());
}
double levelMusicSeconds() {
  return loopLength(levelTune());
}

}  // namespace dv::sound_designs
