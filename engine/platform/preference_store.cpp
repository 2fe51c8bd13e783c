#include "engine/platform/preference_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/core/log.h"

namespace dv {

namespace {

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kLockName = "prefs.lock";

// The value column has no declared type, so SQLite keeps each value's own storage class:
// INTEGER for ints, REAL for floats. The default BINARY collation makes keys case-sensitive.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kSelectInOrder = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kSelectBackwards = "SELECT key, value FROM prefs ORDER BY key DESC";

// How long opening the store, and the last write at exit, wait for another process's lock;
// how long a write during play waits (a frame must not stall on the disk); and how often the
// frame loop's retry tries again while the lock is held.
constexpr int kOpenWaitMs = 2000;
constexpr int kWriteWaitMs = 3;
constexpr double kRetryInterval = 0.25;

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A path as an SQLite URI names it.
std::string fileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      uri += buf;
    } else {
      uri.push_back(c);
    }
  }
  return uri + "?" + query;
}

bool isBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Like mkdir -p, creating each missing folder owner-only.
bool makeFolders(const std::string& path, std::string& error) {
  for (size_t end = 1; end <= path.size(); ++end) {
    if (end != path.size() && path[end] != '/') continue;
    const std::string prefix = path.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    const int err = errno;
    struct stat st {};
    if (::stat(prefix.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      error = prefix + ": " + std::strerror(err == EEXIST ? ENOTDIR : err);
      return false;
    }
  }
  return true;
}

// The first of `paths` that is there but is not a regular file; "" when there is none. A FIFO
// would hang the start, and a link would have SQLite, and the narrowing to 0600, act on
// whatever it names.
std::string firstIrregular(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path;
  }
  return "";
}

// Opens or creates a regular file, never through a link nor waiting on a FIFO. A file made
// here never has wider permissions than 0600, whatever the umask, and one of ours already
// there is narrowed to 0600. -1, with `error` set, when it cannot.
int openOwnerOnly(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + ": not a regular file";
    return -1;
  }
  if (st.st_uid == ::geteuid()) ::fchmod(fd, 0600);
  return fd;
}

// The store file exists before SQLite sees it, so that SQLite never creates it wider.
bool createOwnerOnly(const std::string& path, std::string& error) {
  const int fd = openOwnerOnly(path, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Two games writing one store would each write their own balance over the other's, so one
// game at a time holds this lock for as long as its store is open. Gives the locked file, or
// -1 with `error` set. (The browser's C library grants every lock; the page itself lets one
// tab at a time run the game.)
int lockFolder(const std::string& lockPath, std::string& error) {
  const int fd = openOwnerOnly(lockPath, error);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int err = errno;
  error = err == EWOULDBLOCK ? "another copy of the game is using it"
                             : lockPath + ": " + std::strerror(err);
  ::close(fd);
  return -1;
}

bool largerThanLimit(const std::string& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && st.st_size > PreferenceStore::kLargestFile;
}

// The ways of reading the store at `path` that keep within its limits, the latest values
// first: through its write-ahead log, then the file alone as it stands.
std::vector<const char*> viewsWithinLimits(const std::string& path) {
  if (largerThanLimit(path)) return {};
  if (largerThanLimit(path + "-wal")) return {"immutable=1"};
  return {"mode=ro", "immutable=1"};
}

// The store at `path` opened for reading only: with "mode=ro" as it reads through its
// write-ahead log, with "immutable=1" the file alone as it stands. Null when it cannot be.
sqlite3* openReadOnly(const std::string& path, const char* query) {
  sqlite3* db = nullptr;
  const std::string uri = fileUri(path, query);
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kOpenWaitMs);
  return db;
}

// What a store's schema lists: nothing yet (a new file), our table alone, or anything else.
enum class Schema { Empty, Ours, Foreign };

// The schema as `db` reads it; `rc` is SQLITE_OK unless it cannot be read.
Schema schemaOf(sqlite3* db, int& rc) {
  sqlite3_stmt* list = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND "
                          "name = 'prefs') FROM sqlite_schema",
                          -1, &list, nullptr);
  if (rc != SQLITE_OK) return Schema::Foreign;
  rc = sqlite3_step(list);
  const int entries = sqlite3_column_int(list, 0);
  const int ours = sqlite3_column_int(list, 1);
  sqlite3_finalize(list);
  if (rc != SQLITE_ROW) return Schema::Foreign;
  rc = SQLITE_OK;
  if (entries == 0) return Schema::Empty;
  return entries == 1 && ours == 1 ? Schema::Ours : Schema::Foreign;
}

// Whether the store file alone, without its write-ahead log, holds our table.
bool fileAloneIsOurs(const std::string& path) {
  sqlite3* db = openReadOnly(path, "immutable=1");
  int rc = SQLITE_OK;
  const bool ours = db && schemaOf(db, rc) == Schema::Ours;
  sqlite3_close(db);
  return ours;
}

// The first line of an integrity-check report that names a problem, short enough for one log
// line; the report's lines of its own start with "***".
std::string firstProblem(const std::string& report) {
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    if (report.compare(start, 3, "***") != 0 && end > start)
      return report.substr(start, std::min<size_t>(end - start, 120));
    start = end + 1;
  }
  return "failed";
}

bool exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Renames a damaged store to <path>.corrupt-<unix time>[-n], with its journals beside it.
bool moveAside(const std::string& path, std::string& target) {
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  target = base;
  for (int n = 1; exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), target.c_str()) != 0) return false;
  // A write-ahead log left beside a new database would be replayed into it, so it goes too;
  // an empty one holds nothing worth keeping.
  for (const char* suffix : {"-wal", "-journal"}) {
    struct stat st {};
    if (::lstat((path + suffix).c_str(), &st) != 0) continue;
    if (st.st_size == 0)
      ::unlink((path + suffix).c_str());
    else
      ::rename((path + suffix).c_str(), (target + suffix).c_str());
  }
  ::unlink((path + "-shm").c_str());
  return true;
}

// A database header whose format versions are newer than any SQLite writes: such a file
// can be read, perhaps, but no write to it ever holds.
bool headerRefusesWrites(const std::string& path) {
  unsigned char header[20] = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  const ssize_t n = ::read(fd, header, sizeof header);
  ::close(fd);
  return n == static_cast<ssize_t>(sizeof header) &&
         std::memcmp(header, "SQLite format 3", 16) == 0 && (header[18] > 2 || header[19] > 2);
}

// Result codes that say the file's contents are unusable, as opposed to trouble with the
// folder, the disk or another process.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& dataDir) {
  auto store = inMemory();
  if (dataDir.empty()) {
    logWarning("preferences: no data folder known; settings and progress last for this run only");
    return store;
  }
  std::string error;
  if (!makeFolders(dataDir, error)) {
    logWarning("preferences: cannot create data folder " + error +
               "; settings and progress last for this run only");
    return store;
  }
  const std::string path = dataDir + "/" + kFileName;
  const std::string lockPath = dataDir + "/" + kLockName;
  const std::string irregular =
      firstIrregular({path, path + "-wal", path + "-shm", path + "-journal", lockPath});
  if (!irregular.empty()) {
    logWarning("preferences: " + irregular +
               " is not a regular file; settings and progress last for this run only");
    return store;
  }
  // A folder that cannot be written (read-only, a full disk), or that another copy of the
  // game is using, still holds the progress so far.
  const auto readOnly = [&](const std::string& why) {
    if (exists(path) && store->loadReadOnly(path))
      logWarning("preferences: cannot write " + path + " (" + why +
                 "); read what it holds, and changes last for this run only");
    else
      logWarning("preferences: cannot use " + path + " (" + why +
                 "); settings and progress last for this run only");
    return std::move(store);
  };
  store->lockFd_ = lockFolder(lockPath, error);
  if (store->lockFd_ < 0) return readOnly(error);
  if (!createOwnerOnly(path, error)) return readOnly(error);
  if (largerThanLimit(path) || largerThanLimit(path + "-wal")) {
    store->startOver(
        path,
        "it or its write-ahead log is larger than " + std::to_string(kLargestFile >> 20) + " MiB",
        rescue(path));
    return store;
  }
  std::string reason;
  const Attached first = store->attach(path, reason);
  if (first == Attached::Ok) return store;
  store->detach();
  if (first == Attached::Failed) return readOnly(reason);
  store->startOver(path, reason, rescue(path));
  return store;
}

void PreferenceStore::startOver(const std::string& path, const std::string& reason,
                                const Values& rescued) {
  // Whatever happens to the file, the keys that still read stay for this run.
  const auto inMemoryOnly = [&](const std::string& what) {
    detach();
    values_ = rescued;
    logWarning("preferences: " + path + what + "; settings and progress last for this run only");
  };
  std::string target;
  if (!moveAside(path, target))
    return inMemoryOnly(" is damaged (" + reason + ") and cannot be moved aside (" +
                        std::strerror(errno) + ")");
  std::string again;
  if (!createOwnerOnly(path, again) || attach(path, again) != Attached::Ok)
    return inMemoryOnly(" was damaged (" + reason + "), kept as " + target +
                        ", and a new store cannot be created (" + again + ")");
  values_ = rescued;
  pending_.insert(rescued.begin(), rescued.end());
  flushPending();
  logWarning("preferences: " + path + " was damaged (" + reason + "); kept it as " + target +
             " and started a new store with the " + std::to_string(rescued.size()) +
             " keys that still read in it");
}

PreferenceStore::Values PreferenceStore::rescue(const std::string& path) {
  Values rows;
  int skipped = 0;
  // A view reads the keys it can, and the next adds those it lost. Each is read from both
  // ends, so that a damaged page loses only the keys on it.
  for (const char* query : viewsWithinLimits(path)) {
    sqlite3* db = openReadOnly(path, query);
    if (db && readRows(db, kSelectInOrder, rows, skipped) != SQLITE_DONE)
      readRows(db, kSelectBackwards, rows, skipped);
    sqlite3_close(db);
  }
  return rows;
}

PreferenceStore::~PreferenceStore() {
  if (db_ && !pending_.empty()) {
    // The game is ending: worth waiting a little longer for the lock.
    sqlite3_busy_timeout(db_, kOpenWaitMs);
    if (!flushPending())
      logError("preferences: " + std::to_string(pending_.size()) +
               " changes could not be written to " + path_ + " (" + sqlite3_errmsg(db_) + ")");
  }
  detach();
  if (lockFd_ >= 0) ::close(lockFd_);
}

PreferenceStore::Attached PreferenceStore::attach(const std::string& path, std::string& reason) {
  const auto failed = [&](int code) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return isDamage(code) || headerRefusesWrites(path) ? Attached::Damaged : Attached::Failed;
  };
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Until the file proves to be ours, closing it must not write its log into it: a damaged
  // or foreign log stays beside it as it was, to be kept aside with it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another process (a backup, a look with the sqlite3 tool) may hold the write lock a moment.
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // WAL with synchronous=NORMAL: a committed write is in the operating system's hands when
  // the call returns, so a killed process loses nothing; only a power cut can lose the last
  // writes, and it never corrupts the file. No fsync per write.
  rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr,
                    nullptr);
  if (rc != SQLITE_OK) return failed(rc);

  sqlite3_stmt* check = nullptr;
  // The full check, not the quick one: keys out of order pass the quick check, and a write
  // to such a file adds a second row for its key that the next start may read instead.
  // The store is small, so the check costs little.
  rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(check);
  // Damage shows either as an error code or as a first row other than "ok".
  std::string verdict;
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    verdict = text ? text : "";
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return failed(rc);
  if (verdict != "ok") {
    reason = "integrity check: " + firstProblem(verdict);
    return Attached::Damaged;
  }
  // Read through its log, a store shows our table alone, or nothing yet when it is new; and
  // the log never hides a table that the file alone holds.
  const Schema schema = schemaOf(db_, rc);
  if (rc != SQLITE_OK) return failed(rc);
  if (schema != Schema::Ours && fileAloneIsOurs(path)) {
    reason = "its write-ahead log belongs to another database";
    return Attached::Damaged;
  }
  if (schema == Schema::Foreign) {
    reason = "it holds tables that are not the store's";
    return Attached::Damaged;
  }

  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  path_ = path;
  rc = loadAll();
  if (rc != SQLITE_DONE) return failed(rc);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db_, kWriteWaitMs);
  return Attached::Ok;
}

bool PreferenceStore::loadReadOnly(const std::string& path) {
  path_ = path;
  // Through the log first; where even that needs a write (the log's index cannot be
  // created), the file as it stands.
  for (const char* query : viewsWithinLimits(path)) {
    values_.clear();
    db_ = openReadOnly(path, query);
    const int rc = db_ ? loadAll() : SQLITE_CANTOPEN;
    sqlite3_close(db_);
    db_ = nullptr;
    if (rc == SQLITE_DONE) return true;
  }
  values_.clear();
  return false;
}

int PreferenceStore::loadAll() {
  int skipped = 0;
  const int rc = readRows(db_, kSelectAll, values_, skipped);
  if (rc != SQLITE_DONE) return rc;
  if (skipped > 0) {
    logWarning("preferences: ignored " + std::to_string(skipped) +
               " entries that are neither an int nor a float in " + path_);
  }
  return SQLITE_DONE;
}

int PreferenceStore::readRows(sqlite3* db, const char* select, Values& into, int& skipped) {
  sqlite3_stmt* rows = nullptr;
  const int prepared = sqlite3_prepare_v2(db, select, -1, &rows, nullptr);
  if (prepared != SQLITE_OK) return prepared;
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    std::string key(text ? text : "", sqlite3_column_bytes(rows, 0));
    switch (sqlite3_column_type(rows, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(rows, 1);
        if (v < INT_MIN || v > INT_MAX) {
          ++skipped;
          break;
        }
        into.try_emplace(std::move(key), static_cast<int>(v));
        break;
      }
      case SQLITE_FLOAT:
        into.try_emplace(std::move(key), static_cast<float>(sqlite3_column_double(rows, 1)));
        break;
      default:
        // Text, blobs and NULL (SQLite stores a NaN as NULL) are not values of ours.
        ++skipped;
    }
  }
  sqlite3_finalize(rows);
  return rc;
}

void PreferenceStore::detach() {
  pending_.clear();
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
  values_.clear();
}

int PreferenceStore::getInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(const std::string& key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

void PreferenceStore::setInt(const std::string& key, int value) {
  write(key, value);
}

void PreferenceStore::setFloat(const std::string& key, float value) {
  write(key, value);
}

bool PreferenceStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

PreferenceStore::Kind PreferenceStore::kind(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return Kind::Absent;
  return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::Float;
}

void PreferenceStore::write(const std::string& key, const Value& value) {
  values_[key] = value;
  if (!db_) return;
  pending_[key] = value;
  flushPending();
}

void PreferenceStore::retryPendingWrites() {
  if (!db_ || pending_.empty()) return;
  const double now = nowSeconds();
  if (now - lastRetry_ < kRetryInterval) return;
  lastRetry_ = now;
  flushPending();
}

bool PreferenceStore::flushPending() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    // Bound as a parameter: a key is data, never SQL.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else {
      sqlite3_bind_double(upsert_, 2, std::get<float>(it->second));
    }
    rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    pending_.clear();
    ++fileWrites_;
    return true;
  }
  const std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Another process's lock passes; anything else is logged once. Either way the changes stay
  // pending and are tried again.
  if (!isBusy(rc) && !writeFailureLogged_) {
    writeFailureLogged_ = true;
    logError("preferences: cannot write \"" + pending_.begin()->first + "\" to " + path_ + " (" +
             why + "); changes from now on may last for this run only");
  }
  return false;
}

namespace {
PreferenceStore* gCurrent = nullptr;
}  // namespace

PreferenceStore& prefs() {
  if (gCurrent) return *gCurrent;
  static const std::unique_ptr<PreferenceStore> fallback = PreferenceStore::inMemory();
  return *fallback;
}

void setPrefs(PreferenceStore* store) {
  gCurrent = store;
}

std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid by the XDG rules and are ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/dairy-valley";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
    home = env;
  } else {
    struct passwd pw {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home + "/.local/share/dairy-valley";
}

}  // namespace dv
