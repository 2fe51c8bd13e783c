// The cross-promotion path: reading the list, decoding an icon, a fetch over loopback, and
// what the HTTP client costs a frame while a request waits. Target: no answer from the
// network holds a frame more than 50 ms, so the worst list reads in under 50 ms and every
// step of an icon's decoding (longest_step_ms) takes under 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "game/monetisation/icon_limits.h"
#include "game/monetisation/icon_list.h"
#include "tests/net/image_files.h"
#include "tests/net/loopback_server.h"
#include "tools/promo_server/icon_art.h"
#include "tools/promo_server/png_file.h"
#include "tools/promo_server/promo_catalog.h"
#include "tools/promo_server/promo_routes.h"

namespace {

void BM_ReadStudioList(benchmark::State& state) {
  std::string body = dv::promo::promoList();
  for (auto _ : state)
    benchmark::DoNotOptimize(dv::game::readIconList(body, "com.dairyvalley.farm", 8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_ReadStudioList);

// The worst lists the game takes (256 KiB): nothing but braces, records that are all
// unreadable, empty records, and full records that are all read and dropped.
std::string worstList(int kind) {
  const size_t limit = dv::HttpClient::kListBodyLimit;
  if (kind == 0) return "[" + std::string(limit - 1, '}');
  const std::string record = kind == 3 ? "{}"
                             : kind == 1
                                 ? "{\"id\":1,\"active\":tru}"
                                 : "{\"id\":1,\"bundle_id\":\"com.studio.game\","
                                   "\"image_url\":\"\",\"active\":false,"
                                   "\"image_link\":\"http://127.0.0.1/i.png\",\"hit_link\":\"\"}";
  std::string body = "[";
  while (body.size() + record.size() + 2 <= limit) body += record + ",";
  body.back() = ']';
  return body;
}

void BM_ReadWorstList(benchmark::State& state) {
  std::string body = worstList(static_cast<int>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(dv::game::readIconList(body, "com.dairyvalley.farm", 8));
  const char* kinds[] = {"braces", "unreadable", "inactive", "empty records"};
  state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_ReadWorstList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_DecodeIcon(benchmark::State& state) {
  int size = dv::promo::kIconSize;
  std::string png =
      dv::promo::pngFile(size, size, dv::promo::paintIcon(dv::promo::IconArt::Harbour, size));
  for (auto _ : state) benchmark::DoNotOptimize(dv::decodeImage(png));
  state.counters["file_bytes"] = static_cast<double>(png.size());
}
BENCHMARK(BM_DecodeIcon);

// Icons decoded as the game does it, a slice of rows a frame: the studio's icon, 1024 x 1024
// pixels of noise (4 MiB decoded), and a 1x1 picture whose image data goes on for 2 GiB more
// (a 2 MB file that once held a frame for seconds).
std::string iconFile(int kind) {
  if (kind == 0) {
    int size = dv::promo::kIconSize;
    return dv::promo::pngFile(size, size, dv::promo::paintIcon(dv::promo::IconArt::Harbour, size));
  }
  if (kind == 1) {
    std::vector<uint8_t> noise(1024 * 1024 * 4);
    std::mt19937 random(7);
    for (auto& b : noise) b = static_cast<uint8_t>(random() % 4 * 64);  // fits in 2 MiB
    return dv::test::pngFileLaidOut(1024, 1024, noise, {});
  }
  return dv::test::pngFileLaidOut(1, 1, {1, 2, 3, 4}, {.trailingImageBytes = size_t{2} << 30});
}

void BM_DecodeIconInSteps(benchmark::State& state) {
  static std::string files[3];
  std::string& png = files[state.range(0)];
  if (png.empty()) png = iconFile(static_cast<int>(state.range(0)));
  double longest = 0;
  int steps = 0;
  for (auto _ : state) {
    dv::ImageDecoder decoder(png, dv::game::kIconLimits);
    steps = 0;
    for (bool done = false; !done; ++steps) {
      auto start = std::chrono::steady_clock::now();
      done = decoder.step(dv::game::kIconBytesDecodedPerFrame);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
    }
    if (!decoder.take()) state.SkipWithError("the icon was refused");
  }
  state.counters["longest_step_ms"] = longest;
  state.counters["steps"] = steps;
  state.counters["file_bytes"] = static_cast<double>(png.size());
  state.SetLabel(state.range(0) == 0   ? "studio icon"
                 : state.range(0) == 1 ? "1024x1024 noise"
                                       : "1x1 with 2 GiB after its row");
}
BENCHMARK(BM_DecodeIconInSteps)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
