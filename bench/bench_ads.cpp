// The house ads drawn each frame (target: a full-screen ad with its text under 0.2 ms a frame,
// so an ad never costs the game a frame), and a frame of SDK events handed out.
#include <benchmark/benchmark.h>

#include "engine/ads/house_ad_art.h"
#include "engine/ads/house_games.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/ads/scripted_ad_network.h"
#include "engine/core/world.h"
#include "engine/render/draw2d.h"

namespace {

// Counts the quads and throws them away.
struct CountingDraw : dv::Draw2D {
  long quads = 0;
  void quad(const dv::Quad2D&) override { ++quads; }
  int screenWidth() const override { return 1920; }
  int screenHeight() const override { return 1080; }
};

void BM_DrawFullscreenAd(benchmark::State& state) {
  using Kind = dv::FullscreenLayout::Kind;
  Kind kind = static_cast<Kind>(state.range(0));
  CountingDraw draw;
  auto layout = dv::fullscreenLayout(kind, 1920, 1080);
  const auto& game = dv::houseGames()[1];
  dv::FullscreenState s;
  s.closeReadiness = 0.5f;
  s.secondsLeft = 7;
  long frames = 0;
  for (auto _ : state) {
    s.time = frames++ / 60.0f;
    dv::drawFullscreenAd(draw, layout, game, s);
  }
  state.counters["quads/frame"] = static_cast<double>(draw.quads) / frames;
}
BENCHMARK(BM_DrawFullscreenAd)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DrawBanners(benchmark::State& state) {
  CountingDraw draw;
  const auto& game = dv::houseGames()[0];
  for (auto _ : state) {
    dv::drawBannerAd(draw, {640, 930, 960, 150}, game);
    dv::drawMRecAd(draw, {0, 165, 900, 750}, game);
  }
}
BENCHMARK(BM_DrawBanners)->Unit(benchmark::kMicrosecond);

// A frame in which many ad events reach their handlers.
void BM_EventDispatch(benchmark::State& state) {
  dv::World world;
  auto& sdk = world.service<dv::MediationSdk>();
  auto owned = std::make_unique<dv::ScriptedAdNetwork>();
  auto* net = owned.get();
  sdk.setNetwork(std::move(owned));
  long handled = 0;
  sdk.mrec.clicked.add(&handled, [&](const dv::AdInfo&) { ++handled; });
  sdk.createMRec("mrec", dv::ScreenAnchor::Centred);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) net->clickView(dv::AdFormat::MRec);
    world.step(1.0f / 60);
  }
  state.counters["events/frame"] = n;
}
BENCHMARK(BM_EventDispatch)->Arg(100);

}  // namespace
