// The cross-promotion path: reading the list, decoding an icon, a fetch over loopback, and
// what the HTTP client costs a frame while a request waits.
#include <benchmark/benchmark.h>

#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "game/monetisation/icon_list.h"
#include "tests/net/loopback_server.h"
#include "tools/promo_server/icon_art.h"
#include "tools/promo_server/png_file.h"
#include "tools/promo_server/promo_catalog.h"
#include "tools/promo_server/promo_routes.h"

namespace {

void BM_ReadStudioList(benchmark::State& state) {
  std::string body = dv::promo::promoList();
  for (auto _ : state) benchmark::DoNotOptimize(dv::game::readIconList(body));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadStudioList);

void BM_DecodeIcon(benchmark::State& state) {
  int size = dv::promo::kIconSize;
  std::string png =
      dv::promo::pngFile(size, size, dv::promo::paintIcon(dv::promo::IconArt::Harbour, size));
  for (auto _ : state) benchmark::DoNotOptimize(dv::decodeImage(png));
  state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodeIcon);

void BM_LoopbackListFetch(benchmark::State& state) {
  dv::test::LoopbackServer server;
  server.bind();
  dv::promo::addPromoRoutes(server.server());
  server.start();
  dv::HttpClient client;
  for (auto _ : state) {
    auto r = client.get(server.url("/games.json"), dv::HttpClient::kListBodyLimit);
    client.settle(std::chrono::seconds(5));
    if (!r->succeeded()) state.SkipWithError("fetch failed");
  }
}
BENCHMARK(BM_LoopbackListFetch)->Unit(benchmark::kMicrosecond);

// One frame's poll while a request waits on a server that never answers.
void BM_FramePollWhileWaiting(benchmark::State& state) {
  dv::test::SilentServer silent;
  dv::HttpClient client;
  auto r = client.get(silent.url("/games.json"), dv::HttpClient::kListBodyLimit);
  for (auto _ : state) client.beginFrame();
  if (r->done()) state.SkipWithError("the request ended while measuring");
}
BENCHMARK(BM_FramePollWhileWaiting);

}  // namespace
