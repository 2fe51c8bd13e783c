#pragma once

#include <string>

#include "engine/platform/network_reach.h"

namespace dv {

// What the operating system provides for the platform services. The Platform wraps it with
// the rules every system shares (which links may open, counting, overrides).
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual NetworkReach networkReach() = 0;
  // Opens an already checked link in the browser or store; false (logged) when it cannot.
  virtual bool openLink(const std::string& url) = 0;
  // The device's default short vibration.
  virtual void vibrate() = 0;
  virtual void keepScreenAwake(bool awake) = 0;
  // Starts or stops the tilt sensor's readings, where the device has one.
  virtual void watchTilt(bool on) {}
  // Whether saved files outlast storage pressure: files on a disk do; a browser may evict a
  // page's storage unless it granted the page persistence.
  virtual bool storagePersistent() { return true; }
};

}  // namespace dv
