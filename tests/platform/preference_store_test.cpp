#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

void captureLog(LogLevel, const std::string& text) {
  logged().push_back(text);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(path, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh data folder per test, and the log captured.
class PreferenceFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/dv-prefs-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
    dir_ = (root_ / "data").string();
    logged().clear();
    setLogSink(captureLog);
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(root_);
  }
  fs::path file() const { return fs::path(dir_) / "prefs.sqlite"; }

  fs::path root_;
  std::string dir_;
};

TEST_F(PreferenceFolder, ValuesAndKindsSurviveReopen) {
  const std::string awkward = "'; DROP TABLE prefs; --";
  {
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    store->setInt("Cash", 250);
    store->setInt("Cash", 350);  // the latest write wins
    store->setInt("levelAt", -7);
    store->setInt("BuyItem_3", 2147483647);
    store->setFloat("Speed", 3.0f);
    store->setFloat("tiny", -1.25e-30f);
    store->setInt(awkward, 1);
    store->setInt("", 9);
  }
  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->getInt("Cash"), 350);
  EXPECT_EQ(store->getInt("levelAt"), -7);
  EXPECT_EQ(store->getInt("BuyItem_3"), 2147483647);
  EXPECT_EQ(store->kind("Speed"), PreferenceStore::Kind::Float);
  EXPECT_EQ(store->getFloat("Speed"), 3.0f);
  EXPECT_EQ(store->getFloat("tiny"), -1.25e-30f);
  EXPECT_EQ(store->getInt(awkward), 1);
  EXPECT_EQ(store->getInt(""), 9);
  EXPECT_TRUE(logged().empty());
}

TEST_F(PreferenceFolder, KeysDifferingOnlyInCaseAreDifferentKeys) {
  {
    auto store = PreferenceStore::open(dir_);
    store->setInt("Cash", 1);
    store->setInt("cash", 2);
    store->setInt("CASH", 3);
  }
  auto store = PreferenceStore::open(dir_);
  EXPECT_EQ(store->getInt("Cash"), 1);
  EXPECT_EQ(store->getInt("cash"), 2);
  EXPECT_EQ(store->getInt("CASH"), 3);
  EXPECT_FALSE(store->hasKey("cAsh"));
}

// Reads behave the same whether the store is backed by a file or not.
class EveryStore : public PreferenceFolder, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<PreferenceStore> make() {
    return GetParam() ? PreferenceStore::open(dir_) : PreferenceStore::inMemory();
  }
};

TEST_P(EveryStore, AbsentKeyReadsTheDefault) {
  auto store = make();
  EXPECT_EQ(store->persistent(), GetParam());
  EXPECT_FALSE(store->hasKey("Sounds"));
  EXPECT_EQ(store->kind("Sounds"), PreferenceStore::Kind::Absent);
  EXPECT_EQ(store->getInt("Sounds"), 0);
  EXPECT_EQ(store->getInt("levelAt", 4), 4);
  EXPECT_EQ(store->getFloat("Speed"), 0.0f);
  EXPECT_EQ(store->getFloat("Speed", 2.5f), 2.5f);
}

TEST_P(EveryStore, KeyOfTheOtherKindReadsTheDefault) {
  auto store = make();
  store->setFloat("Speed", 140.5f);
  store->setInt("Cash", 100);
  EXPECT_EQ(store->kind("Speed"), PreferenceStore::Kind::Float);
  EXPECT_EQ(store->kind("Cash"), PreferenceStore::Kind::Int);
  EXPECT_EQ(store->getInt("Speed", -1), -1);
  EXPECT_EQ(store->getFloat("Cash", -1.0f), -1.0f);
  EXPECT_TRUE(store->hasKey("Speed"));

  store->setInt("Speed", 7);  // a write may change a key's kind
  EXPECT_EQ(store->kind("Speed"), PreferenceStore::Kind::Int);
  EXPECT_EQ(store->getInt("Speed"), 7);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, EveryStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_F(PreferenceFolder, KilledWriterLosesNoReportedWrite) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    auto store = PreferenceStore::open(dir_);
    if (!store->persistent()) ::_exit(2);
    for (int i = 0; i < 1000000; ++i) {
      store->setInt("burst_" + std::to_string(i), i);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  int reported = -1;
  int n;
  while (reported < 300 && ::read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
  ::kill(child, SIGKILL);
  // Reports already in the pipe count too: each one followed a returned write.
  while (::read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(reported, 300);

  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  for (int i = 0; i <= reported; ++i) {
    ASSERT_EQ(store->getInt("burst_" + std::to_string(i), -1), i) << "write " << i << " lost";
  }
  EXPECT_TRUE(logged().empty());
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> inflict;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFile : public PreferenceFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFile, IsKeptAsideAndANewStoreStarts) {
  {
    auto store = PreferenceStore::open(dir_);
    for (int i = 0; i < 2000; ++i) store->setInt("key_" + std::to_string(i), i);
  }
  GetParam().inflict(file());
  const std::string damagedBytes = readAll(file());
  logged().clear();

  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  EXPECT_FALSE(store->hasKey("key_0"));
  ASSERT_EQ(logged().size(), 1u);
  EXPECT_NE(logged()[0].find("prefs.sqlite.corrupt-"), std::string::npos) << logged()[0];
  EXPECT_EQ(logged()[0].find('\n'), std::string::npos) << logged()[0];

  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
      kept.push_back(entry.path());
    }
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readAll(kept[0]), damagedBytes);

  store->setInt("Cash", 5);
  store.reset();
  EXPECT_EQ(PreferenceStore::open(dir_)->getInt("Cash"), 5);
  EXPECT_EQ(logged().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(Damage{"NotADatabase",
                             [](const fs::path& f) {
                               fs::remove(f);
                               writeAll(f, std::string(5000, 'x') +
                                               "this is a saved game, not a database\n");
                             }},
                      // The header stays intact, so only reading the pages finds the damage.
                      Damage{"OverwrittenPages",
                             [](const fs::path& f) {
                               const auto size = static_cast<std::streamoff>(fs::file_size(f));
                               ASSERT_GT(size, 3 * 4096);
                               writeAll(f, std::string(static_cast<size_t>(size - 4096), '\xab'),
                                        4096);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFolder, FolderThatCannotBeCreatedGivesAMemoryStore) {
  // Root ignores permission bits, so make the folder impossible: its parent is a file.
  writeAll(root_ / "plain-file", "x");
  auto store = PreferenceStore::open((root_ / "plain-file" / "data").string());
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(logged().size(), 1u);
  store->setInt("Cash", 40);
  EXPECT_EQ(store->getInt("Cash"), 40);
}

// A platform whose storage needs flushing (the browser's) flushes after any frame in which this
// count moved: every setter that reaches the file must move it, a memory store never.
TEST_F(PreferenceFolder, EveryWriteToTheFileIsCounted) {
  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->fileWrites(), 0u);
  store->setInt("Cash", 40);
  store->setFloat("Volume", 0.5f);
  store->setInt("Cash", 40);  // the same value again is still a write
  EXPECT_EQ(store->fileWrites(), 3u);

  auto memory = PreferenceStore::inMemory();
  memory->setInt("Cash", 40);
  EXPECT_EQ(memory->fileWrites(), 0u);
}

TEST_F(PreferenceFolder, FolderAndFilesAreOwnerOnly) {
  const mode_t previous = ::umask(0);
  const std::string nested = dir_ + "/deeper/still";
  auto store = PreferenceStore::open(nested);
  store->setInt("Cash", 1);  // the write-ahead log now exists beside the file
  ::umask(previous);
  ASSERT_TRUE(store->persistent());

  const auto mode = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(dir_), 0700u);
  EXPECT_EQ(mode(nested), 0700u);
  EXPECT_EQ(mode(nested + "/prefs.sqlite"), 0600u);
  EXPECT_EQ(mode(nested + "/prefs.sqlite-wal"), 0600u);
}

TEST(GameStore, FallsBackToAProcessWideMemoryStore) {
  PreferenceStore& fallback = prefs();
  EXPECT_FALSE(fallback.persistent());
  fallback.setInt("GameStoreTest", 3);
  EXPECT_EQ(prefs().getInt("GameStoreTest"), 3);

  auto chosen = PreferenceStore::inMemory();
  setPrefs(chosen.get());
  EXPECT_EQ(&prefs(), chosen.get());
  setPrefs(nullptr);
  EXPECT_EQ(&prefs(), &fallback);
}

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome) {
  const struct {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
  } cases[] = {
      {"/srv/share", "/home/ann", "/srv/share/dairy-valley"},
      {nullptr, "/home/ann", "/home/ann/.local/share/dairy-valley"},
      {"", "/home/ann", "/home/ann/.local/share/dairy-valley"},
      {"relative/share", "/home/ann", "/home/ann/.local/share/dairy-valley"},
  };
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto restore = [](const char* name, const std::optional<std::string>& v) {
    v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  for (const auto& c : cases) {
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
}  // namespace dv
