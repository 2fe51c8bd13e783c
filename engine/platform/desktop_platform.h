#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/platform/platform_backend.h"

namespace dv {

// The desktop's platform services: reachability from the network interfaces, links through
// xdg-open (started directly, never through a shell), vibration as gamepad rumble, the screen
// saver through SDL, the tilt from the first accelerometer SDL finds (its readings arrive with the
// window's events).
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
  void watchTilt(bool on) override;

 private:
  void reapChildren();
  std::vector<pid_t> children_;
  void* accelerometer_ = nullptr;  // the open SDL sensor while the tilt is watched
};

}  // namespace dv
