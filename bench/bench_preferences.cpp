#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/preference_store.h"

namespace {

// One saved-key write to a file store: the cost a button handler pays when it changes a
// setting. Target: median under 50 microseconds.
void setIntToFileStore(benchmark::State& state) {
  char name[] = "/tmp/dv-bench-prefs-XXXXXX";
  if (!::mkdtemp(name)) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    auto store = dv::PreferenceStore::open(name);
    if (!store->persistent()) {
      state.SkipWithError("the store fell back to memory");
    } else {
      int value = 0;
      for (auto _ : state) store->setInt("Cash", ++value);
    }
  }
  std::filesystem::remove_all(name);
}
BENCHMARK(setIntToFileStore)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
