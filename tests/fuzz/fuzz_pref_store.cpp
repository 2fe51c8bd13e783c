// libFuzzer target: the saved-keys store opens any file found in its place without trouble.
// A file it cannot use is kept aside and a working store takes its place; either way the
// store answers reads and keeps what is written.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}

// A folder of this process's own, removed when the run ends.
struct Folder {
  std::filesystem::path path;
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& folder() {
  static const Folder dir{[] {
    // Memory-backed where there is such a folder: the store syncs the file on every close.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    auto d = base / ("dv_fuzz_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }()};
  return dir.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dv::setLogSink([](dv::LogLevel, const std::string&) {});
  const std::filesystem::path& dir = folder();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e);
  {
    std::ofstream file(dir / "prefs.sqlite", std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    auto store = dv::PreferenceStore::open(dir.string());
    check(store != nullptr);
    (void)store->getInt("Cash");
    (void)store->getFloat("Speed");
    store->setInt("levelAt", 3);
    check(store->getInt("levelAt") == 3);
    check(store->kind("levelAt") == dv::PreferenceStore::Kind::Int);
  }
  // What was written is there on the next start.
  auto again = dv::PreferenceStore::open(dir.string());
  check(again->getInt("levelAt") == 3);
  return 0;
}
