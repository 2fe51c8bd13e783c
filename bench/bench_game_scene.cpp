// The gameplay scene headless: building it (target under 150 ms) and one frame of logic and
// physics while a vehicle drives (target median under 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/game_app.h"
#include "engine/platform/preference_store.h"
#include "engine/physics/autopilot_route.h"
#include "engine/render/display.h"
#include "engine/physics/player_targets.h"
#include "engine/vehicle/vehicle_autopilot.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/game_manager.h"
#include "scenes/bootstrap.h"

namespace {

using dv::game::GameManager;

dv::Flags headless(const std::string& dataDir) {
  dv::Flags f;
  f.headless = true;
  f.dataDir = dataDir;
  f.net = "none";
  return f;
}

struct TempDir {
  std::string path = std::filesystem::temp_directory_path() / "dv-bench-scene";
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};

void BM_BuildGameScene(benchmark::State& state) {
  TempDir dir;
  dv::GameApp app(headless(dir.path));
  dv::createRunLongObjects(app.world());
  GameManager::currentLevel = 8;
  for (auto _ : state) app.world().loadSceneNow("3");
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FrameWhileDriving(benchmark::State& state) {
  TempDir dir;
  dv::GameApp app(headless(dir.path));
  dv::createRunLongObjects(app.world());
  GameManager::currentLevel = 8;
  app.world().loadSceneNow("3");
  for (int i = 0; i < 60 * 6; ++i) app.runFrame();  // the intro and the start popup
  GameManager::instance->PopUpOkBtn();
  // The pickup drives its level's road to the village shop, as the autopilot drives it.
  auto* targets = app.world().findBehaviour<dv::PlayerTargets>();
  auto* car = targets->body->get<dv::VehicleController>();
  targets->body->addBehaviour<dv::VehicleAutopilot>(targets->route->points, 45);
  for (int i = 0; i < 60 * 3; ++i) app.runFrame();
  float slowest = 1000;
  for (auto _ : state) {
    app.runFrame();
    slowest = std::min(slowest, car->speed());
  }
  state.counters["slowest km/h"] = slowest;
}
// About 30 s of the drive, all of it under way.
BENCHMARK(BM_FrameWhileDriving)->Unit(benchmark::kMicrosecond)->Iterations(1800);

// A level's view as the player first sees it after OK, drawn at 1280x720 on whatever GL the
// machine has (llvmpipe here): the time of one rendered frame, and its draw calls and
// triangles (budget: under 150 and under 100,000 in every level's view).
void BM_LevelView(benchmark::State& state) {
  TempDir dir;
  dv::GameApp app(headless(dir.path));
  dv::createRunLongObjects(app.world());
  GameManager::currentLevel = static_cast<int>(state.range(0));
  dv::prefs().setInt("PehliBaar", 1);
  app.world().loadSceneNow("3");
  // The first level always opens with the intro; OK comes with the start popup.
  for (int i = 0; i < 60 * 10 && !GameManager::instance->startPopup->activeInScene(); ++i)
    app.runFrame();
  GameManager::instance->PopUpOkBtn();
  for (int i = 0; i < 60 * 3; ++i) app.runFrame();
  auto& display = app.world().service<dv::Display>();
  if (!display.renderToImage()) {
    state.SkipWithError("no renderer");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(display.renderToImage());
  state.counters["draw calls"] = display.stats().drawCalls;
  state.counters["triangles"] = display.stats().triangles;
}
BENCHMARK(BM_LevelView)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
