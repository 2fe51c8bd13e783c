#pragma once

#include "engine/platform/platform_backend.h"

namespace dv {

// The browser's platform services (platform.js): reachability from its online state, links in
// a new tab, the vibration call where the browser has one, the screen wake lock.
class WebPlatform : public PlatformBackend {
 public:
  NetworkReach networkReach() override;
  bool openLink(const std::string& url) override;
  void vibrate() override;
  void keepScreenAwake(bool awake) override;
};

}  // namespace dv
