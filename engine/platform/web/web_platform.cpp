/*
 * Passes each platform request to a C function outside this code and turns integer answers into
 * the engine's types, keeping no state between calls.
 */
#include "engine/platform/web/web_platform.h"

#include "engine/core/log.h"

extern "C" {
int dv_web_reach();
int dv_web_open_link(const char* url);
int dv_web_vibrate(int ms);
void dv_web_keep_awake(int awake);
void dv_web_tilt_watch(int on);
int dv_storage_persistent();
}

namespace dv {

namespace {
constexpr int kVibrationMs = 400;
}

NetworkReach WebPlatform::networkReach() {
  switch (dv_web_reach()) {
    case 0:
      return NetworkReach::None;
    case 1:
      return NetworkReach::Carrier;
    // Any code but 0 and 1 counts as a local network, so an unexpected answer never reads as
    // offline.
    default:
      return NetworkReach::LocalNetwork;
  }
}

bool WebPlatform::openLink(const std::string& url) {
  if (dv_web_open_link(url.c_str())) return true;
  logWarning("the browser did not open a tab for " + url);
  return false;
}

void WebPlatform::vibrate() {
  dv_web_vibrate(kVibrationMs);
}

void WebPlatform::keepScreenAwake(bool awake) {
  // The flag crosses the C boundary as an int, 1 or 0.
  dv_web_keep_awake(awake ? 1 : 0);
}

void WebPlatform::watchTilt(bool on) {
  dv_web_tilt_watch(on ? 1 : 0);
}

bool WebPlatform::storagePersistent() {
  return dv_storage_persistent() != 0;
}

}  // namespace dv
