// libFuzzer target: the saved-keys store opens whatever files it finds in its place without
// trouble. A file it cannot use is kept aside and a working store takes its place; either way
// the store answers reads, keeps what is written, and never goes on with a file larger than
// its limit.
//
// An input is one layout byte, then the store file, then, from the first write-ahead-log
// magic number on, the store's log. Bit 0 of the layout byte pads the store file, bit 1 the
// log, to one byte past the store's limit (sparse, so no memory is spent).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

// Where the log starts: its magic number, big-endian, says which checksum order it uses.
size_t logStart(std::string_view bytes) {
  for (size_t at = bytes.find("\x37\x7f\x06"); at != std::string_view::npos;
       at = bytes.find("\x37\x7f\x06", at + 1)) {
    if (at + 3 < bytes.size() && (bytes[at + 3] == '\x82' || bytes[at + 3] == '\x83')) return at;
  }
  return bytes.size();
}

void writeFile(const std::filesystem::path& path, std::string_view bytes, bool padPastLimit) {
  {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  if (padPastLimit) std::filesystem::resize_file(path, dv::PreferenceStore::kLargestFile + 1);
}

bool withinLimit(const std::filesystem::path& path) {
  std::error_code absent;
  const auto size = std::filesystem::file_size(path, absent);
  return absent || size <= static_cast<uintmax_t>(dv::PreferenceStore::kLargestFile);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  dv::setLogSink([](dv::LogLevel, const std::string&) {});
  const std::filesystem::path& dir = folder();
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove(e);
  const uint8_t layout = data[0];
  const std::string_view files(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = logStart(files);
  const std::filesystem::path store = dir / "prefs.sqlite";
  const std::filesystem::path log = dir / "prefs.sqlite-wal";
  writeFile(store, files.substr(0, split), layout & 1);
  if (split < files.size() || (layout & 2)) writeFile(log, files.substr(split), layout & 2);
  {
    auto opened = dv::PreferenceStore::open(dir.string());
    check(opened != nullptr);
    check(opened->persistent());
    check(withinLimit(store) && withinLimit(log));
    (void)opened->getInt("Cash");
    (void)opened->getFloat("Speed");
    opened->setInt("levelAt", 3);
    check(opened->getInt("levelAt") == 3);
    check(opened->kind("levelAt") == dv::PreferenceStore::Kind::Int);
  }
  // What was written is there on the next start.
  auto again = dv::PreferenceStore::open(dir.string());
  check(again->getInt("levelAt") == 3);
  return 0;
}
