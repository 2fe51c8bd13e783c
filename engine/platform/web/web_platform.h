#pragma once

#include "engine/platform/platform_backend.h"

namespace dv {

// The browser's platform services (platform.js): reachability from its online state, links in
// a new tab, the vibration call where the browser has one, the screen wake lock, whether the
// browser keeps the page's storage, and the device's orientation events (tilt.js), which the
// page passes to the game's dv_set_tilt.
class WebPlatform : public PlatformBackend {
 public:
  NetworkReach networkReach() override;
  bool openLink(const std::string& url) override;
  void vibrate() override;
  void keepScreenAwake(bool awake) override;
  void watchTilt(bool on) override;
  // Granted by the browser (storage.js asks after the first save).
  bool storagePersistent() override;
};

}  // namespace dv
