#pragma once

#include <cstdint>
#include <string>

namespace dv {

// The data folder in the browser: a folder of the page's file system kept in IndexedDB. Load
// it before opening anything in it; after each frame, flushAfterFrame syncs whatever was
// written. A storage error (no IndexedDB in a private window, a full quota) is logged once
// and the game plays on, its files then lasting as long as the page.
class WebStorage {
 public:
  // Mounts the folder and starts loading what the browser kept of it.
  explicit WebStorage(const std::string& dir);
  bool loaded() const;
  // `writes`: the count of writes so far; a change since the last call starts a sync.
  void flushAfterFrame(uint64_t writes);

 private:
  void reportError();
  uint64_t flushedWrites_ = 0;
};

}  // namespace dv
