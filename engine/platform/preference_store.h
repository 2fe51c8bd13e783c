#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace dv {

// The persistent key-value store behind the game's saved keys: case-sensitive string keys,
// each holding one 32-bit integer or one float. A file store keeps every key in memory and
// writes each change through to <dataDir>/prefs.sqlite before the setter returns, so a killed
// process loses nothing that was set. A setter never waits more than a few milliseconds: while
// another process holds the file's lock, changes wait in memory and go to the file with the
// next write or retry once the lock is gone. Never throws; trouble with the file is logged once
// and the values live on in memory for the rest of the run.
class PreferenceStore {
 public:
  enum class Kind { Absent, Int, Float };

  // The store file, or its write-ahead log, is never read when larger than this. The game's
  // keys fill a few kilobytes; the log grows to about 4 MiB between checkpoints.
  static constexpr int64_t kLargestFile = 16 << 20;

  // Opens or creates <dataDir>/prefs.sqlite (folder 0700, file 0600).
  // - Only regular files are opened: where the store, its write-ahead log, its shared-memory
  //   index, its journal or its lock file is a folder, a link, a FIFO or a device, the store
  //   lives in memory.
  // - One game at a time writes the store: it holds an exclusive lock on <dataDir>/prefs.lock
  //   while the store is open. A second game on the same folder gets an in-memory store holding
  //   what the file holds, and its changes last for its run only.
  // - A file that is not a database of ours, is damaged, is larger than kLargestFile, or whose
  //   write-ahead log belongs to another database is renamed aside, with its log, as
  //   prefs.sqlite.corrupt-<unix time>; a new store takes its place with every key that still
  //   reads in the old one (a file past the limit is not read at all, a log past it is left
  //   out).
  // - A data folder that cannot be created gives an in-memory store; one that cannot be written
  //   (read-only, a full disk) gives an in-memory store holding what the file holds.
  static std::unique_ptr<PreferenceStore> open(const std::string& dataDir);
  static std::unique_ptr<PreferenceStore> inMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // An absent key, or one that holds the other kind, reads as the default.
  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0) const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  bool hasKey(const std::string& key) const;
  Kind kind(const std::string& key) const;
  // False for the in-memory fallback: nothing outlives the process.
  bool persistent() const { return db_ != nullptr; }
  // Changes made while the file was locked, not yet in it.
  bool hasPendingWrites() const { return !pending_.empty(); }
  // Writes the pending changes if the file is free now; at most every kRetryInterval, so it
  // can be called every frame.
  void retryPendingWrites();
  // Writes sent to the file so far: a platform that must flush its storage watches it change.
  uint64_t fileWrites() const { return fileWrites_; }

 private:
  using Value = std::variant<int, float>;
  using Values = std::unordered_map<std::string, Value>;
  // Damaged: the file's contents are unusable. Failed: the folder, the disk or another
  // process is in the way; the file is left as it is.
  enum class Attached { Ok, Damaged, Failed };

  PreferenceStore() = default;
  // On anything but Ok, reason says why and the caller detaches.
  Attached attach(const std::string& path, std::string& reason);
  int loadAll();  // an SQLite result code, SQLITE_DONE on success
  // Reads the rows `select` gives into `into`, where a key already there keeps its value, and
  // counts in `skipped` those that hold neither an int nor a float. Gives the last step's
  // result code, SQLITE_DONE once every row is read.
  static int readRows(sqlite3* db, const char* select, Values& into, int& skipped);
  // Every key that still reads in the store at `path`, damaged or not.
  static Values rescue(const std::string& path);
  // Sets aside the damaged store at `path` and starts a new one there holding `rescued`.
  void startOver(const std::string& path, const std::string& reason, const Values& rescued);
  // Reads what the file holds without writing to it; false when even that is impossible.
  bool loadReadOnly(const std::string& path);
  void detach();
  void write(const std::string& key, const Value& value);
  // Writes every pending change in one transaction; false (the changes kept) when it cannot.
  bool flushPending();

  Values values_;
  std::map<std::string, Value> pending_;
  double lastRetry_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  bool writeFailureLogged_ = false;
  uint64_t fileWrites_ = 0;
  int lockFd_ = -1;  // holds the data folder's lock while open
};

// The store the game uses. The app sets it at start; until then (and after setPrefs(nullptr))
// it is a process-wide in-memory store created on first use.
PreferenceStore& prefs();
void setPrefs(PreferenceStore* store);

// $XDG_DATA_HOME/dairy-valley, else ~/.local/share/dairy-valley; empty when neither the
// variable nor a home folder is known.
std::string defaultDataDir();

}  // namespace dv
