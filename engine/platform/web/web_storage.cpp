/*
 * Mounts the data folder, then after a frame starts a flush if the write count has moved and logs
 * a waiting storage error.
 */
#include "engine/platform/web/web_storage.h"

#include "engine/core/log.h"

extern "C" {
void dv_storage_mount(const char* dir);
int dv_storage_loaded();
void dv_storage_flush();
int dv_storage_take_error(char* into, int capacity);
}

namespace dv {

WebStorage::WebStorage(const std::string& dir) {
  dv_storage_mount(dir.c_str());
}

bool WebStorage::loaded() const {
  return dv_storage_loaded() != 0;
}

void WebStorage::flushAfterFrame(uint64_t writes) {
  if (writes != flushedWrites_) {
    // Noted before the flush and whatever its result: the next flush waits for another change of
    // the count.
    flushedWrites_ = writes;
    dv_storage_flush();
  }
  // Outside the condition, so an error is also picked up after a frame without writes.
  reportError();
}

void WebStorage::reportError() {
  char why[256];
  if (dv_storage_take_error(why, sizeof why))
    logWarning(std::string("preferences: ") + why +
               "; settings and progress may last for this visit only");
}

}  // namespace dv
