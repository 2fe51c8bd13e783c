/*
 * Exercises PreferenceStore on real files: reopening, a killed writer, damaged or oversized files,
 * locks, full and read-only disks, and a second store on one folder. The PreferenceFolder fixture
 * gives a test its own temporary folder and sends log lines to the shared list behind logged(), so
 * tests count warnings as well as values. Helpers fork child processes to hold a lock, to bound a
 * call that might hang or to mount file systems privately, and pipes carry back the results. A
 * test that needs a persistent store must first close an earlier one on the same folder, because a
 * second one opened meanwhile does not write to the file.
 */
#include "engine/platform/preference_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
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

// One list for the whole process. A forked child works on its own copy, so lines logged there
// never reach the parent and have to be checked inside the child.
std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}

void captureLog(LogLevel, const std::string& text) {
  logged().push_back(text);
}

// A file that cannot be opened gives an empty string, the same as an empty file, so a caller that
// depends on the content has to check for it.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps the existing bytes, which lets a caller patch a file
// at an offset. That mode fails on a missing file, so the second open creates it. An existing file
// is not shortened: bytes past the written range stay.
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
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/dv-prefs-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    root_ = name;
    // Only named here, not created: making the folder is part of what opening a store has to do.
    dir_ = (root_ / "data").string();
    logged().clear();
    setLogSink(captureLog);
  }
  void TearDown() override {
    setLogSink(nullptr);
    fs::remove_all(root_);
  }
  fs::path file() const { return fs::path(dir_) / "prefs.sqlite"; }

  // Tests put their own files here, beside the data folder and not in it, so they do not mix with
  // the store's. The whole tree goes in TearDown.
  fs::path root_;
  std::string dir_;
};

TEST_F(PreferenceFolder, ValuesAndKindsSurviveReopen) {
  // Reads back as one ordinary key only if its quote and semicolons are never taken as SQL. The
  // empty key further down must work as well.
  const std::string awkward = "'; DROP TABLE prefs; --";
  {
    // The inner scope closes the store, so the reads after it come from the file and not from
    // values still held by this object.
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
  // Creating, closing and reopening a healthy store must log nothing; other tests rely on this
  // when they expect exactly one line.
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
  // This spelling was never written, so a lookup that ignores case would show up here even if the
  // three writes had been kept apart.
  EXPECT_FALSE(store->hasKey("cAsh"));
}

// Reads behave the same whether the store is backed by a file or not.
class EveryStore : public PreferenceFolder, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter is true for a store on a file and false for one in memory.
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

// A stored number is not converted to the other kind: Speed holds 140.5, yet getInt returns the
// caller's -1 and not 140. The defaults differ from the stored values, so the result shows which
// of the two came back.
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

// Bool() runs each test with false and with true; the lambda puts Memory or File in the test's
// name in place of an index.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, EveryStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// The child sends each index only after setInt has returned, so a number in the pipe stands for a
// write the store has reported as done. SIGKILL leaves no chance to close the store. If the last
// number read is 312, burst_0 to burst_312 must all be in the file.
TEST_F(PreferenceFolder, KilledWriterLosesNoReportedWrite) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    auto store = PreferenceStore::open(dir_);
    // The child leaves through _exit so that it neither runs the remaining tests nor the parent's
    // exit handlers. The codes 2 and 3 show up in the status message below.
    if (!store->persistent()) ::_exit(2);
    for (int i = 0; i < 1000000; ++i) {
      store->setInt("burst_" + std::to_string(i), i);
      if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // Reading stops at 300 to place the kill in the middle of the burst. The child cannot finish
  // first: once nobody reads, the pipe fills up and its next report blocks. The second loop ends
  // because the child's death closes the last write end, the parent having closed its own.
  int reported = -1;
  int n;
  while (reported < 300 && ::read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
  ::kill(child, SIGKILL);
  // Reports already in the pipe count too: each one followed a returned write.
  while (::read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Proves that the kill ended the child. An exit with code 2 or 3 would mean the store or the
  // pipe failed before that.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  ASSERT_GE(reported, 300);

  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  for (int i = 0; i <= reported; ++i) {
    // The default of -1 matters for burst_0: with a default of 0, losing that key would go
    // unnoticed.
    ASSERT_EQ(store->getInt("burst_" + std::to_string(i), -1), i) << "write " << i << " lost";
  }
  EXPECT_TRUE(logged().empty());
}

struct Damage {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // Called while no store is open on the file, so nothing rewrites the damage before the next open
  // meets it.
  std::function<void(const fs::path&)> inflict;
  int keysLeft;  // of key_0 to key_1999, those that still read with their values
};

// GoogleTest finds this overload when it prints a parameter; without it the output would be the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class DamagedFile : public PreferenceFolder, public ::testing::WithParamInterface<Damage> {};

// Fills a store, closes it, damages the file and opens it again. The result must be a persistent
// store with the keys that could be rescued, one log line, and the damaged file kept byte for byte
// under a new name. The last part checks that the new store is sound itself: it takes a write and
// reopens without a further warning.
TEST_P(DamagedFile, IsKeptAsideAndANewStoreStarts) {
  {
    auto store = PreferenceStore::open(dir_);
    // This many keys spread the data over several pages, which the page-overwriting damage below
    // needs and asserts.
    for (int i = 0; i < 2000; ++i) store->setInt("key_" + std::to_string(i), i);
  }
  GetParam().inflict(file());
  // Taken before the next open, which moves the damaged file away and puts a new one under its
  // name.
  const std::string damagedBytes = readAll(file());
  logged().clear();

  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  int left = 0;
  for (int i = 0; i < 2000; ++i) left += store->getInt("key_" + std::to_string(i), -1) == i;
  EXPECT_EQ(left, GetParam().keysLeft);
  ASSERT_EQ(logged().size(), 1u);
  EXPECT_NE(logged()[0].find("prefs.sqlite.corrupt-"), std::string::npos) << logged()[0];
  // The message must stay on one line, so text taken over from an error may not bring in a line
  // break.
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
  auto reopened = PreferenceStore::open(dir_);
  EXPECT_EQ(reopened->getInt("Cash"), 5);
  // Holds for the case with 1999 keys left too, since the key lost there is key_1000 and not
  // key_1999.
  EXPECT_EQ(reopened->getInt("key_1999", -1), GetParam().keysLeft > 0 ? 1999 : -1);
  EXPECT_EQ(logged().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const fs::path& f) {
                 // Removed first because writeAll does not shorten a file: the end of the real
                 // database would otherwise remain after the text.
                 fs::remove(f);
                 writeAll(f, std::string(5000, 'x') + "this is a saved game, not a database\n");
               },
               0},
        // The header stays intact, so only reading the pages finds the damage.
        Damage{"OverwrittenPages",
               [](const fs::path& f) {
                 // Everything from the second page on is overwritten. In a file of 40960 bytes
                 // that is 36864 bytes starting at offset 4096, which leaves the first page with
                 // the header alone.
                 const auto size = static_cast<std::streamoff>(fs::file_size(f));
                 ASSERT_GT(size, 3 * 4096);
                 writeAll(f, std::string(static_cast<size_t>(size - 4096), '\xab'), 4096);
               },
               0},
        // One key's text changed in place: every page reads, but the key is out
        // of order, and a write to it would add a second row.
        Damage{"KeyOutOfOrder",
               [](const fs::path& f) {
                 // The key's text can stand in more than one place, so each occurrence found in
                 // this snapshot is changed. The new text also has 8 characters, which leaves
                 // every length in the file right and only the order wrong. The at++ passes the
                 // found offset to the write and starts the next search one byte later.
                 std::string bytes = readAll(f);
                 size_t at = bytes.find("key_1000");
                 ASSERT_NE(at, std::string::npos);
                 for (; at != std::string::npos; at = bytes.find("key_1000", at))
                   writeAll(f, "zzz_1000", static_cast<std::streamoff>(at++));
               },
               1999},
        // A write format version from the future on a file without a write-ahead
        // log: readable, but no write to it would hold.
        Damage{"WriteVersionFromTheFuture",
               [](const fs::path& f) { writeAll(f, std::string("\x21\x01"), 18); }, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceFolder, FolderThatCannotBeCreatedGivesAMemoryStore) {
  // Root ignores permission bits, so make the folder impossible: its parent is a file.
  writeAll(root_ / "plain-file", "x");
  auto store = PreferenceStore::open((root_ / "plain-file" / "data").string());
  EXPECT_FALSE(store->persistent());
  // Falling back to memory is reported once, and the writes that follow must hold for the run
  // without a folder.
  EXPECT_EQ(logged().size(), 1u);
  store->setInt("Cash", 40);
  EXPECT_EQ(store->getInt("Cash"), 40);
}

// A platform whose storage needs flushing (the browser's) flushes after any frame in which this
// count moved: every setter that reaches the file must move it, a memory store never.
TEST_F(PreferenceFolder, EveryWriteToTheFileIsCounted) {
  auto store = PreferenceStore::open(dir_);
  ASSERT_TRUE(store->persistent());
  // Opening creates the file but counts nothing, so the 3 below comes from the three setters
  // alone.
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
  // With no umask the modes checked below are those the store asked for, not ones narrowed by the
  // environment. It stays cleared until the first write has created the remaining files, and is
  // put back before the first ASSERT could leave the test.
  const mode_t previous = ::umask(0);
  // Two missing levels below dir_, which is missing too: folders made on the way must be as
  // private as the last one.
  const std::string nested = dir_ + "/deeper/still";
  auto store = PreferenceStore::open(nested);
  store->setInt("Cash", 1);  // the write-ahead log now exists beside the file
  ::umask(previous);
  ASSERT_TRUE(store->persistent());

  // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits, so a
  // stray special bit fails the comparison as well.
  const auto mode = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(dir_), 0700u);
  EXPECT_EQ(mode(nested), 0700u);
  EXPECT_EQ(mode(nested + "/prefs.sqlite"), 0600u);
  EXPECT_EQ(mode(nested + "/prefs.sqlite-wal"), 0600u);
  EXPECT_EQ(mode(nested + "/prefs.lock"), 0600u);
}

// Another process holding the store's write lock until told to let go.
class LockHolder {
 public:
  // Returns only after the child has reported over the first pipe, so the lock is already held, or
  // known to have failed, when the test goes on. A failed pipe leaves locked() false; a test has
  // to check it before relying on the lock.
  explicit LockHolder(const std::string& file) {
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      char c = 0;
      const bool locked =
          sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
          sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      // Reports the result, then blocks with the transaction still open until the parent sends a
      // byte. Leaving through _exit also keeps the child from running destructors of objects
      // copied by the fork, such as the test's own store.
      if (::write(up[1], locked ? "L" : "F", 1) != 1 || ::read(down[0], &c, 1) != 1) ::_exit(3);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    release_ = down[1];
    char c = 0;
    // Needs the letter L: a child that died gives end of file instead, because the parent has
    // closed its copy of the write end.
    locked_ = ::read(up[0], &c, 1) == 1 && c == 'L';
    ::close(up[0]);
  }
  ~LockHolder() { release(); }
  bool locked() const { return locked_; }
  // Returns after the child has ended, so the lock is gone by then. A second call does nothing,
  // which lets the destructor call it after an explicit release. If the byte cannot be sent, the
  // child is killed so that the wait cannot hang.
  void release() {
    if (release_ < 0) return;
    if (::write(release_, "R", 1) != 1) ::kill(pid_, SIGKILL);
    ::close(release_);
    release_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }

 private:
  pid_t pid_ = -1;
  // Write end of the pipe the child waits on; -1 before the child is started and again after
  // release.
  int release_ = -1;
  bool locked_ = false;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `body` in a child process and gives what it returns ("" is a pass), or why it gave
// nothing: it died, or did not end within `seconds` and was killed.
std::string inChildProcess(const std::function<std::string()>& body, int seconds) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The leading = tells a pass from a death: a body returning an empty string sends "=", a child
    // that crashed sends nothing. Failures must travel as this text, since an EXPECT recorded in
    // the child would vanish with it.
    const std::string verdict = "=" + body();
    if (::write(fds[1], verdict.data(), verdict.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  const auto start = std::chrono::steady_clock::now();
  std::string verdict;
  bool ended = false;
  // Polling in slices of 100 ms lets the deadline be checked while the child is silent. A read of
  // 0 bytes means that the child has closed its end; a longer verdict is gathered over several
  // reads.
  while (!ended && secondsSince(start) < seconds) {
    pollfd ready{fds[0], POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n > 0) verdict.append(buf, static_cast<size_t>(n));
    ended = n <= 0;
  }
  ::close(fds[0]);
  // Must come before the wait, which would otherwise block for as long as the hung child does.
  if (!ended) ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  if (!ended) return "did not end within " + std::to_string(seconds) + " s";
  if (verdict.empty() || verdict[0] != '=') return "the child died";
  return verdict.substr(1);
}

// Writes made while another process holds the lock must return at once, be readable at once and
// stay pending. Each of the three ways then has to bring them into the file, which the reopened
// store proves.
TEST_F(PreferenceFolder, ALockedStoreNeverStallsAWriteAndWritesOnceTheLockGoes) {
  // How the held-back changes reach the file once the other process lets go.
  const struct {
    const char* name;
    std::function<void(PreferenceStore&)> after;
  } ways[] = {
      {"the frame loop's retry", [](PreferenceStore& s) { s.retryPendingWrites(); }},
      {"the next write", [](PreferenceStore& s) { s.setInt("later", 1); }},
      {"closing the store", [](PreferenceStore&) {}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way starts without a file; otherwise the 250 left by the way before it could pass for
    // its own result.
    fs::remove_all(dir_);
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    store->setInt("Cash", 1);
    {
      LockHolder other(file().string());
      ASSERT_TRUE(other.locked());
      const auto start = std::chrono::steady_clock::now();
      store->setInt("Cash", 250);
      store->setFloat("Speed", 0.5f);
      // A retry while the lock is still held has to give up quickly too, so it counts towards the
      // measured time.
      store->retryPendingWrites();
      // The old store waited 2 s on each write; a frame has 16 ms.
      EXPECT_LT(secondsSince(start), 0.5);
      EXPECT_EQ(store->getInt("Cash"), 250);
      EXPECT_TRUE(store->hasPendingWrites());
    }
    // The scope above has ended the lock holder, so the lock is free here. The third way does
    // nothing at this point and leaves the work to the reset below.
    way.after(*store);
    store.reset();
    auto reopened = PreferenceStore::open(dir_);
    EXPECT_EQ(reopened->getInt("Cash"), 250);
    EXPECT_EQ(reopened->getFloat("Speed"), 0.5f);
  }
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logged().empty()) << logged().front();
}

// Text is all a child can send back, so this verdict stands for a refused namespace until
// inOwnMountNamespace turns it into nullopt.
constexpr const char* kNoNamespace = "no mount namespace here";

// Runs `body` in a child process mounted over as it likes; "" from the body is a pass.
// Gives nullopt where namespaces are not allowed.
std::optional<std::string> inOwnMountNamespace(const std::function<std::string()>& body) {
  const std::string verdict = inChildProcess(
      [&]() -> std::string {
        // The child gets its own mount table, and marking the whole tree private keeps its mounts
        // from spreading back to the parent's. Without the second step they could show up outside.
        // They disappear when the child ends, so nothing needs unmounting.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
          return kNoNamespace;
        return body();
      },
      60);
  if (verdict == kNoNamespace) return std::nullopt;
  return verdict;
}

// The saved progress a store of this folder reads, as one line, or what went wrong.
std::string progressAfterReopen(const std::string& dir) {
  // Runs in the child, on its copy of the list; clearing it leaves only what the reopening logs.
  logged().clear();
  auto store = PreferenceStore::open(dir);
  std::string seen = "Cash " + std::to_string(store->getInt("Cash")) + " levelAt " +
                     std::to_string(store->getInt("levelAt"));
  // The values are fixed, so a caller must have saved Cash 1500 and levelAt 4 before it spoils the
  // folder.
  if (seen != "Cash 1500 levelAt 4") return "read " + seen;
  if (logged().size() != 1) return std::to_string(logged().size()) + " log lines";
  store->setInt("Cash", 1600);  // for this run only, and no second warning
  if (store->getInt("Cash") != 1600) return "a change did not hold in memory";
  if (logged().size() != 1) return "a write logged again: " + logged().back();
  return "";
}

// In its own namespace, each case saves progress in a working store, closes it, spoils the folder
// and reopens it. The progress must still be read, with one warning, and later changes hold in
// memory.
TEST_F(PreferenceFolder, AFolderThatCannotBeWrittenStillGivesItsProgress) {
  const struct {
    const char* name;
    // Makes the data folder read-only or full; "" when done.
    std::function<std::string(const std::string& dir)> spoil;
  } cases[] = {
      {"read-only folder",
       [](const std::string& dir) -> std::string {
         // Only a mount can be made read-only this way, so the folder is first bound onto itself
         // and that mount is then remounted. Unlike permission bits, this stops root as well.
         if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
           return std::string("cannot remount read-only: ") + std::strerror(errno);
         return "";
       }},
      {"full disk",
       [](const std::string& dir) -> std::string {
         std::ofstream filler(dir + "/filler", std::ios::binary);
         const std::string block(4096, 'x');
         // Writes until the file system refuses a block. The file stays in place, so the space is
         // still taken when the store reopens.
         while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
         }
         return "";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    // The full disk is a small file system of its own in the data folder.
    const bool fullDisk = std::string(c.name) == "full disk";
    auto verdict = inOwnMountNamespace([&]() -> std::string {
      // The small file system must be mounted before the store is made, or it would cover the
      // saved files. At 512 KiB it has room for the store and fills quickly, without touching the
      // real disk.
      if (fullDisk) {
        fs::create_directories(dir_);
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k") != 0)
          return std::string("cannot mount a small file system: ") + std::strerror(errno);
      }
      {
        auto store = PreferenceStore::open(dir_);
        if (!store->persistent()) return "the store could not be made";
        store->setInt("Cash", 1500);
        store->setInt("levelAt", 4);
      }
      if (std::string why = c.spoil(dir_); !why.empty()) return why;
      return progressAfterReopen(dir_);
    });
    // Leaves the whole test and not just this case, since the other case needs a namespace as
    // well.
    if (!verdict) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(*verdict, "");
  }
}

// In place of one of the store's files, something that is not a regular file of its own.
TEST_F(PreferenceFolder, OnlyRegularFilesAreOpenedAndNothingElseIsTouched) {
  // The target of the planted links. Its bytes and mode are compared at the end, which shows
  // whether something was written or changed through a link.
  const fs::path outside = root_ / "outside";
  // Opening a FIFO for reading can block until a writer appears, which is why the store is opened
  // in a child with a limit of 5 seconds.
  const auto fifo = [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; };
  const auto link = [&](const fs::path& p) { return ::symlink(outside.c_str(), p.c_str()) == 0; };
  const auto folder = [](const fs::path& p) { return fs::create_directory(p); };
  const struct {
    const char* name;  // the file taken over
    std::function<bool(const fs::path&)> plant;
  } cases[] = {
      {"prefs.sqlite", fifo},     {"prefs.sqlite", link},     {"prefs.sqlite", folder},
      {"prefs.sqlite-wal", fifo}, {"prefs.sqlite-wal", link}, {"prefs.sqlite-shm", link},
      {"prefs.lock", link},
  };
  for (const auto& c : cases) {
    const fs::path planted = fs::path(dir_) / c.name;
    fs::remove_all(dir_);
    {
      auto store = PreferenceStore::open(dir_);
      store->setInt("Cash", 1500);
    }
    writeAll(outside, "a file of someone else's");
    ::chmod(outside.c_str(), 0644);
    // A clean close may already have removed the log files; removing a missing file is not an
    // error here.
    fs::remove(planted);
    ASSERT_TRUE(c.plant(planted));
    // symlink_status looks at the link itself. Following it would report a regular file and hide
    // the link from both the trace and the later comparison.
    const auto type = fs::symlink_status(planted).type();
    SCOPED_TRACE(std::string(c.name) + " as a " +
                 (type == fs::file_type::symlink ? "link"
                  : type == fs::file_type::fifo  ? "FIFO"
                                                 : "folder"));
    logged().clear();
    const std::string verdict = inChildProcess(
        [&]() -> std::string {
          auto store = PreferenceStore::open(dir_);
          if (store->persistent()) return "the store uses the file";
          if (logged().size() != 1) return std::to_string(logged().size()) + " log lines";
          if (logged()[0].find(planted.string() + " is not a regular file") == std::string::npos)
            return "logged: " + logged()[0];
          store->setInt("Cash", 7);
          return store->getInt("Cash") == 7 ? "" : "a change did not hold in memory";
        },
        5);
    EXPECT_EQ(verdict, "");
    // The planted entry must not have been removed or replaced by a file of the store's.
    EXPECT_EQ(fs::symlink_status(planted).type(), type);
    EXPECT_EQ(readAll(outside), "a file of someone else's");
    struct stat st {};
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    // The store gives its own files mode 0600, so a mode change that followed the link would show
    // here.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
  }
}

// Links are refused for the store's own files only: a data folder elsewhere is common.
TEST_F(PreferenceFolder, ADataFolderReachedThroughALinkIsADataFolder) {
  fs::create_directories(root_ / "other-disk");
  fs::create_directory_symlink(root_ / "other-disk", dir_);
  {
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    store->setInt("Cash", 5);
  }
  EXPECT_EQ(PreferenceStore::open(dir_)->getInt("Cash"), 5);
  // The file lies in the folder behind the link, so the link was followed and not replaced with a
  // new folder.
  EXPECT_TRUE(fs::is_regular_file(root_ / "other-disk" / "prefs.sqlite"));
  EXPECT_TRUE(logged().empty()) << logged().front();
}

// Each game changes the balance as the game does: it reads the value, adds, and writes.
TEST_F(PreferenceFolder, ASecondGameOnTheFolderReadsItsProgressAndWritesNothing) {
  auto first = PreferenceStore::open(dir_);
  ASSERT_TRUE(first->persistent());
  first->setInt("levelAt", 4);
  // The first store is still open, and that alone makes this one read the saved values but keep
  // its changes to itself.
  auto second = PreferenceStore::open(dir_);
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(second->getInt("levelAt"), 4);
  ASSERT_EQ(logged().size(), 1u);
  EXPECT_NE(logged()[0].find("another copy of the game"), std::string::npos) << logged()[0];

  // Both start from a missing balance of 0. The first saves 1000 and the second holds 100 in
  // memory, so the file must end at 1000: 100 would mean the second overwrote it, 1100 that the
  // two were added up.
  first->setInt("Cash", first->getInt("Cash") + 1000);
  second->setInt("Cash", second->getInt("Cash") + 100);
  EXPECT_EQ(second->getInt("Cash"), 100);  // for the second game's run
  EXPECT_EQ(second->fileWrites(), 0u);
  // Closed while the first still runs, to show that closing does not write its changes out either.
  second.reset();
  first.reset();

  auto next = PreferenceStore::open(dir_);
  EXPECT_TRUE(next->persistent());
  EXPECT_EQ(next->getInt("Cash"), 1000);
  EXPECT_EQ(next->getInt("levelAt"), 4);
  EXPECT_EQ(logged().size(), 1u);
}

// The entries of `dir` whose names start with "prefs.sqlite.corrupt-".
std::vector<std::string> keptAside(const std::string& dir) {
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("prefs.sqlite.corrupt-")) kept.push_back(name);
  }
  // Directory order is not fixed. Sorted, a name comes before the same name with -wal added, which
  // callers use to tell the two apart.
  std::sort(kept.begin(), kept.end());
  return kept;
}

// The write-ahead log that another database, made in `dir` by `statements`, left behind.
std::string logOfAnotherDatabase(const fs::path& dir, const char* statements) {
  const fs::path other = dir / "other.sqlite";
  // The leftovers of an earlier case go first, so the log holds nothing but what this call writes.
  fs::remove(other);
  fs::remove(other.string() + "-wal");
  sqlite3* db = nullptr;
  sqlite3_open(other.c_str(), &db);
  // Closing the last connection normally moves the log into the database and deletes it; this
  // setting leaves it on disk. WAL mode must also be on before the statements run, or they would
  // not go through the log.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readAll(other.string() + "-wal");
}

TEST_F(PreferenceFolder, AWriteAheadLogOfAnotherDatabaseIsKeptAsideAndEveryKeyKept) {
  const struct {
    const char* name;
    const char* statements;
  } others[] = {
      {"tables of its own",
       "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT);"
       "INSERT INTO notes (text) VALUES ('milk'), ('hay')"},
      {"nothing but a version number", "PRAGMA user_version = 7"},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.name);
    fs::remove_all(dir_);
    {
      auto store = PreferenceStore::open(dir_);
      store->setInt("Cash", 1500);
      store->setInt("levelAt", 4);
    }
    const std::string storeBytes = readAll(file());
    const std::string log = logOfAnotherDatabase(root_, other.statements);
    // An empty log would be no foreign log at all, and the test would pass without testing
    // anything.
    ASSERT_FALSE(log.empty());
    writeAll(file().string() + "-wal", log);
    logged().clear();

    auto store = PreferenceStore::open(dir_);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Cash"), 1500);
    EXPECT_EQ(store->getInt("levelAt"), 4);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("write-ahead log belongs to another database"), std::string::npos)
        << logged()[0];
    const auto kept = keptAside(dir_);
    // The store file is kept aside along with the log, as a copy of the bytes it had before this
    // open, while its keys live on in the store.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(readAll(fs::path(dir_) / kept[0]), storeBytes);
    EXPECT_EQ(kept[1], kept[0] + "-wal");
    EXPECT_EQ(readAll(fs::path(dir_) / kept[1]), log);

    store.reset();
    EXPECT_EQ(PreferenceStore::open(dir_)->getInt("Cash"), 1500);
    EXPECT_EQ(logged().size(), 1u);
  }
}

TEST_F(PreferenceFolder, ADamagedPageLosesOnlyTheKeysOnIt) {
  {
    auto store = PreferenceStore::open(dir_);
    store->setInt("Cash", 1500);
    store->setInt("levelAt", 6);
    store->setInt("BuyItem_2", 1);
    for (int i = 0; i < 2000; ++i) store->setInt("key_" + std::to_string(i), i);
  }
  // A leaf page of the table (type 0x0a) among the filler keys, away from the progress.
  constexpr size_t kPage = 4096;
  const std::string bytes = readAll(file());
  // The key's text can also stand in pages of another type, such as an index, so each hit is
  // checked by the first byte of its page. Dividing and multiplying by the page size rounds down
  // to the page start: offset 10000 gives 8192.
  size_t leaf = std::string::npos;
  for (size_t at = bytes.find("key_500"); at != std::string::npos && leaf == std::string::npos;
       at = bytes.find("key_500", at + 1)) {
    if (bytes[at / kPage * kPage] == '\x0a') leaf = at / kPage * kPage;
  }
  ASSERT_NE(leaf, std::string::npos);
  // The damage may hit filler keys only; with progress on the chosen page, the checks below would
  // fail for the wrong reason.
  for (const char* progress : {"Cash", "levelAt", "BuyItem_2"})
    ASSERT_EQ(bytes.substr(leaf, kPage).find(progress), std::string::npos) << progress;
  writeAll(file(), std::string(kPage, '\xab'), static_cast<std::streamoff>(leaf));
  logged().clear();

  // The first round rescues the keys from the damaged file and the second reads what the rescue
  // saved. The store closes at the end of each round, so the second open gets the folder to
  // itself.
  for (bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "the new store, reopened" : "the new store");
    auto store = PreferenceStore::open(dir_);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Cash"), 1500);
    EXPECT_EQ(store->getInt("levelAt"), 6);
    EXPECT_EQ(store->getInt("BuyItem_2"), 1);
    EXPECT_FALSE(store->hasKey("key_500"));
    int left = 0;
    for (int i = 0; i < 2000; ++i) left += store->getInt("key_" + std::to_string(i), -1) == i;
    EXPECT_GT(left, 2000 - 400) << "a page holds a few hundred keys";
  }
  // Both rounds together: the damage is reported and set aside once, and the reopened store finds
  // nothing more to complain about.
  EXPECT_EQ(logged().size(), 1u);
  EXPECT_EQ(keptAside(dir_).size(), 1u);
}

TEST_F(PreferenceFolder, AFileLargerThanTheLimitIsNeverRead) {
  const struct {
    const char* file;
    bool keysStillRead;  // from the store file, when only its log is too large
  } cases[] = {{"prefs.sqlite", false}, {"prefs.sqlite-wal", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(dir_);
    {
      auto store = PreferenceStore::open(dir_);
      store->setInt("Cash", 1500);
    }
    const fs::path large = fs::path(dir_) / c.file;
    // Writes no bytes but creates the log file if the close has removed it, as resize_file needs
    // an existing file. One byte past the limit is then enough to be refused.
    writeAll(large, "");
    fs::resize_file(large, PreferenceStore::kLargestFile + 1);  // sparse: no disk used
    logged().clear();

    auto store = PreferenceStore::open(dir_);
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Cash", -1), c.keysStillRead ? 1500 : -1);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("larger than 16 MiB"), std::string::npos) << logged()[0];
    // An oversized log is set aside together with the store file, which makes two; an oversized
    // store file goes alone.
    EXPECT_EQ(keptAside(dir_).size(), c.keysStillRead ? 2u : 1u);
    store->setInt("levelAt", 2);
    store.reset();
    EXPECT_EQ(PreferenceStore::open(dir_)->getInt("levelAt"), 2);
    EXPECT_EQ(logged().size(), 1u);
  }
}

TEST(GameStore, FallsBackToAProcessWideMemoryStore) {
  PreferenceStore& fallback = prefs();
  EXPECT_FALSE(fallback.persistent());
  // The fallback store outlives this test, so the key has a name no other test uses.
  fallback.setInt("GameStoreTest", 3);
  EXPECT_EQ(prefs().getInt("GameStoreTest"), 3);

  auto chosen = PreferenceStore::inMemory();
  setPrefs(chosen.get());
  EXPECT_EQ(&prefs(), chosen.get());
  // setPrefs takes a bare pointer and the test still owns the store, so it must be unset before
  // chosen is destroyed. The earlier fallback then returns, not a fresh one.
  setPrefs(nullptr);
  EXPECT_EQ(&prefs(), &fallback);
}

// XDG_DATA_HOME counts only when it holds an absolute path. Unset, empty and relative values all
// lead to .local/share below HOME.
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
  // Copies the value, because the pointer from getenv may no longer hold once setenv changes the
  // variable.
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  // A variable that was unset is unset again and not left empty, so later tests see the
  // environment as it was.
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
