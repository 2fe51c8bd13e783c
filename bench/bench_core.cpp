// One frame of the world with many running behaviours (target: 5,000 under 1 ms on one core).
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

class Spinner : public dv::Behaviour {
 public:
  float angle = 0;
  void onFrame() override {
    // 90 degrees per second of frame time: a frame of 1/60 s adds 1.5 degrees.
    angle += 90 * dv::Time::frame;
    transform().setLocalEulerAngles({0, angle, 0});
  }
};

class Waiter : public dv::Behaviour {
 public:
  // Never finishes: at 60 steps a second it resumes about every 30th step and waits in between.
  dv::Sequence loop() {
    while (true) co_await dv::waitGame(0.5);
  }
  void onFirstFrame() override { startSequence(loop()); }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
  dv::World world;
  const int n = static_cast<int>(state.range(0));
  world.build([&] {
    for (int i = 0; i < n; ++i) {
      auto& o = world.createObject("o");
      // One object in ten waits and the rest spin: of 5,000, that is 500 and 4,500.
      if (i % 10 == 0)
        o.addBehaviour<Waiter>();
      else
        o.addBehaviour<Spinner>();
    }
  });
  // Keeps the first step, with its one-off start-up work, out of the timing.
  world.step(1.0f / 60);
  for (auto _ : state) world.step(1.0f / 60);
  state.counters["behaviours"] = n;
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTweens(benchmark::State& state) {
  dv::World world;
  for (int i = 0; i < 500; ++i) {
    auto& o = world.createObject("crate");
    // One pass lasts 2 s, or 120 steps, so the tweens loop to stay busy for the whole run.
    dv::tweenLocalMove(o, {10, 0, 0}, 2.0f).setLoops(-1, dv::LoopType::Yoyo);
  }
  for (auto _ : state) world.step(1.0f / 60);
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
