#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/platform/platform_backend.h"

namespace dv {

// The desktop's platform services: reachability from the network interfaces, links through
// xdg-open (started directly, never through a shell), vibration as gamepad rumble, the screen
// saver through SDL.
class DesktopPlatform : public PlatformBackend {
 public:
  DesktopPlatform() = default;
  ~DesktopPlatform() override;
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // A local network when any interface other than loopback is up with an address.
  NetworkReach networkReach() override;
  bool openLink(const std::string& url) override;
  void vibrate() override;
  void keepScreenAwake(bool awake) override;

 private:
  void reapChildren();
  std::vector<pid_t> children_;
};

}  // namespace dv
