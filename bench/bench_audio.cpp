// Mixing sound on the main thread (target: 32 playing sources in under 5% of one core; the
// `core` counter is the fraction of real time spent mixing) and making the game's sounds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "scenes/sound_designs.h"
#include "scenes/sounds.h"

namespace {

constexpr int kBlock = 512;

// 32 sources as a busy level might have them: looping music, ambience, engines at changing
// pitch, a hum, and one-shots restarted now and then.
void addBusyScene(dv::World& world) {
  const char* names[] = {"LevelMusic", "Ambience", "EngineLoop", "MachineHum",
                         "ClickSound", "Coin",     "Moo",        "CountdownTick"};
  for (int i = 0; i < 32; ++i) {
    auto& s = world.createObject("Source").addBehaviour<dv::AudioSource>();
    s.clip = dv::gameSound(names[i % 8]);
    s.loop = true;  // every source stays busy for the whole run
    s.pitch = i % 8 == 2 ? 0.8f + 0.03f * i : 1;
    s.volume = 0.5f;
    s.play();
  }
}

void setCore(benchmark::State& state, int framesPerIteration, int rate) {
  state.counters["core"] = benchmark::Counter(
      double(framesPerIteration) / rate,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Mix32Sources(benchmark::State& state) {
  dv::World world;
  addBusyScene(world);
  auto& mixer = world.service<dv::AudioSystem>().mixer();
  std::vector<float> out(2 * kBlock);
  int n = 0;
  for (auto _ : state) {
    // Engine pitch follows speed every block, as it would every frame.
    for (auto* b : world.behaviours())
      if (auto* s = dynamic_cast<dv::AudioSource*>(b); s && s->loop && (n & 7) == 2)
        s->pitch = 0.8f + 0.001f * float(n % 500);
    mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
    ++n;
  }
  state.counters["sources"] = mixer.activeSources();
  setCore(state, kBlock, mixer.sampleRate());
}
BENCHMARK(BM_Mix32Sources);

// Headless runs only advance the sources, one frame's worth at a time.
void BM_Advance32SourcesHeadless(benchmark::State& state) {
  dv::World world;
  addBusyScene(world);
  auto& audio = world.service<dv::AudioSystem>();
  dv::Time::unscaledFrame = 1.0f / 60;
  for (auto _ : state) audio.endFrame();
  setCore(state, audio.mixer().sampleRate() / 60, audio.mixer().sampleRate());
}
BENCHMARK(BM_Advance32SourcesHeadless);

// Start-up cost of the sounds, each made once per run.
void BM_MakeEffects(benchmark::State& state) {
  using namespace dv::sound_designs;
  for (auto _ : state) {
    for (auto design : {click, countdownTick, levelComplete, levelFailed, moo, coin})
      benchmark::DoNotOptimize(design().samples.data());
  }
}
BENCHMARK(BM_MakeEffects)->Unit(benchmark::kMillisecond);

void BM_MakeMusicLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(dv::sound_designs::levelMusic().samples.data());
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
