// Frame times in a real 1280x720 window (run it under an X server: xvfb-run -a, and
// LP_NUM_THREADS=2 for the weak-GPU stand-in). Each level's view while the autopilot drives or
// walks it, and the menu, at the quality named by DV_QUALITY (default auto; auto settles first),
// beside the floor: a bare lit, fogged terrain of the same triangle count, no shadows, no
// multisampling (and, for a multisampled view, beside the same floor multisampled). Targets: a
// level view at most 16.7 ms at auto and 33 ms at high, the menu at most 8 ms, never over 150 draws
// or 100,000 triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/console.h"
#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/level/game_manager.h"
#include "scenes/bootstrap.h"

namespace {

using dv::game::GameManager;
using Clock = std::chrono::steady_clock;

std::string quality() {
  const char* q = std::getenv("DV_QUALITY");
  return q && *q ? q : "auto";
}

struct TempDir {
  std::string path = std::filesystem::temp_directory_path() / "dv-bench-window";
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// Steps the game's world without the window's pacing to 60 fps: a frame lasts what it costs.
struct Unpaced : dv::ConsoleHost {
  dv::GameApp& app;
  explicit Unpaced(dv::GameApp& a) : app(a) {}
  dv::World& world() override { return app.world(); }
  void runFrame() override { app.world().step(1.0f / 60); }
};

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Frames {
  std::vector<double> ms;
  // Of each frame: issuing its drawing, and handing it to the window.
  std::vector<double> drawMs, presentMs;
  int mostDraws = 0, mostTriangles = 0;
  double median() const { return medianOf(ms); }
};

// Runs `count` frames, timing each whole frame (logic, physics, drawing and the present).
template <class Step>
Frames timeFrames(dv::Display& display, int count, Step step) {
  Frames f;
  for (int i = 0; i < count; ++i) {
    auto t0 = Clock::now();
    step();
    f.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    f.drawMs.push_back(display.stats().drawMs);
    f.presentMs.push_back(display.stats().presentMs);
    f.mostDraws = std::max(f.mostDraws, display.stats().drawCalls);
    f.mostTriangles = std::max(f.mostTriangles, display.stats().triangles);
  }
  return f;
}

// The floor: a lit, fogged terrain under a sky filling the view, drawn without shadows,
// multisampled `samples` times per pixel (0: not at all). The terrain comes in 8 x 8 patches, as
// a level's meshes do, so that software GL can start on a part of the view while the rest is
// sent; `cells` a side each.
constexpr int kFloorPatches = 8;
void buildFloor(dv::World& world, int cells) {
  constexpr float kSize = 1000, kPatch = kSize / kFloorPatches;
  world.build([&] {
    auto& sun = world.createObject("Sun");
    sun.transform().setRotation(dv::Quat::euler(50, 60, 0));
    sun.addBehaviour<dv::Light>().castShadows = false;
    auto& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 12, -380});
    cam.transform().lookAt({0, 0, 0});
    cam.addBehaviour<dv::Camera>();
    for (int pz = 0; pz < kFloorPatches; ++pz)
      for (int px = 0; px < kFloorPatches; ++px) {
        dv::Vec3 at{(px + 0.5f) * kPatch - kSize / 2, 0, (pz + 0.5f) * kPatch - kSize / 2};
        auto height = [at](float x, float z) {
          return 3 * std::sin((x + at.x) * 0.02f) * std::cos((z + at.z) * 0.017f);
        };
        auto mesh = std::make_shared<dv::Mesh>(dv::MeshBuilder::flatShaded(dv::MeshBuilder::terrain(
            {kPatch, kPatch}, cells, cells, height, dv::Color::hex(0x7DB65A))));
        auto& patch = world.createObject("Ground");
        patch.transform().setPosition(at);
        patch.addBehaviour<dv::MeshRenderer>(mesh, dv::Material::make(), false);
      }
  });
}

// The floor's frame time with about `triangles` triangles drawn: the patches out of view are
// not, so a first look at the view sizes the cells.
double floorMs(int triangles, int samples) {
  int cells = std::max(1, static_cast<int>(std::lround(std::sqrt(triangles / 2.0) / kFloorPatches)));
  for (int look = 0;; ++look) {
    dv::World world;
    dv::Display& display = world.service<dv::Display>();
    dv::DisplayOptions o;
    o.quality = dv::Quality::Medium;
    if (samples > 0) {
      o.quality = dv::Quality::High;
      o.samples = samples;
    }
    if (!display.open(o)) return 0;
    buildFloor(world, cells);
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
    int drawn = display.stats().triangles;
    int sized =
        std::max(1, static_cast<int>(std::lround(
                        cells * std::sqrt(static_cast<double>(triangles) / std::max(drawn, 1)))));
    if (look == 0 && sized != cells) {
      cells = sized;
      continue;
    }
    return timeFrames(display, 60, [&] { world.step(1.0f / 60); }).median();
  }
}

void report(benchmark::State& state, Frames& f, dv::Display& display) {
  double median = f.median();
  std::sort(f.ms.begin(), f.ms.end());
  state.counters["min ms"] = f.ms.front();
  state.counters["median ms"] = median;
  state.counters["max ms"] = f.ms.back();
  // The rest of a frame is the game's logic and physics.
  state.counters["draw ms"] = medianOf(f.drawMs);
  state.counters["present ms"] = medianOf(f.presentMs);
  state.counters["draws"] = f.mostDraws;
  state.counters["triangles"] = f.mostTriangles;
  state.counters["scale"] = display.level().renderScale;
  const dv::RenderStats& s = display.stats();
  for (int i = 0; i < dv::kGpuPasses; ++i)
    state.counters[std::string("gpu ") + dv::gpuPassName(static_cast<dv::GpuPass>(i))] = s.gpuMs[i];
  state.counters["gpu sum"] = [&] {
    float sum = 0;
    for (int i = 0; i < dv::kGpuPasses; ++i) sum += s.gpuMs[i];
    return sum;
  }();
  state.SetLabel(std::string("at ") + display.level().name);
}

// Scene 3 at level `range(0)`, from OK on the start popup, the autopilot under way; range -1:
// the menu.
void BM_WindowView(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  Frames frames;
  double median = 0;
  int samples = 0;
  {
    TempDir dir;
    dv::Flags flags;
    flags.dataDir = dir.path;
    flags.net = "none";
    flags.quality = quality();
    dv::GameApp app(flags);
    dv::Display& display = app.world().service<dv::Display>();
    if (!display.hasRenderer()) {
      state.SkipWithError("no window (is there an X server?)");
      return;
    }
    Unpaced host(app);
    std::ostringstream out;
    dv::Console console(host, out);
    app.addConsolePaths(console);
    dv::createRunLongObjects(app.world());
    if (level < 0) {
      app.world().loadSceneNow("1");
    } else {
      GameManager::currentLevel = level;
      dv::prefs().setInt("PehliBaar", 1);
      app.world().loadSceneNow("3");
      for (int i = 0; i < 60 * 10 && !GameManager::instance->startPopup->activeInScene(); ++i)
        host.runFrame();
      GameManager::instance->PopUpOkBtn();
      host.runFrame();
      console.execute("autopilot on");
    }
    // Auto picks its level in the first seconds.
    for (int i = 0; i < 90; ++i) host.runFrame();
    for (auto _ : state) {
      frames = timeFrames(display, 150, [&] { host.runFrame(); });
      state.SetIterationTime(frames.median() / 1000);
    }
    // The pass breakdown from frames that wait for each pass (software GL draws at the swap).
    display.gpuTimer().setSync(true);
    for (int i = 0; i < 8; ++i) host.runFrame();
    display.gpuTimer().setSync(false);
    report(state, frames, display);
    median = frames.median();
    samples = display.level().samples;
  }
  double floor = floorMs(frames.mostTriangles, 0);
  state.counters["floor ms"] = floor;
  state.counters["x floor"] = floor > 0 ? median / floor : 0;
  // A multisampled level view beside the floor multisampled alike: what its samples alone cost.
  // (The menu has no 3D view: it draws straight on, unsampled.)
  if (level >= 0 && samples > 0) {
    double msaaFloor = floorMs(frames.mostTriangles, samples);
    state.counters["floor msaa ms"] = msaaFloor;
    state.counters["x floor msaa"] = msaaFloor > 0 ? median / msaaFloor : 0;
  }
}
BENCHMARK(BM_WindowView)
    ->DenseRange(-1, 9)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// The floor alone, by triangle count and samples per pixel.
void BM_WindowFloor(benchmark::State& state) {
  double ms = 0;
  for (auto _ : state) {
    ms = floorMs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetIterationTime(ms / 1000);
  }
  if (ms <= 0) state.SkipWithError("no window (is there an X server?)");
}
BENCHMARK(BM_WindowFloor)
    ->ArgsProduct({{200, 100000}, {0, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
