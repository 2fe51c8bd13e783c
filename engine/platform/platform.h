#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/network_reach.h"

namespace dv {

class PlatformBackend;

// The platform services the game calls: reachability, links, vibration, screen awake, quit and
// the package identifier. One per process, reached through platform(). Without a backend
// (tests, tools) it only records: no link opens, nothing vibrates, the network reads as none
// unless overridden.
class Platform {
 public:
  Platform() = default;

  // Not owned. Links open through it only when opensLinks is set (windowed runs).
  void setBackend(PlatformBackend* backend, bool opensLinks);

  // The override (the --net flag, the console's net command) or what the system reports.
  NetworkReach networkReach();
  bool reachable() { return networkReach() != NetworkReach::None; }
  void setNetworkOverride(std::optional<NetworkReach> reach) { netOverride_ = reach; }

  // Opens a link when its scheme is https, http or the store's (see setStoreScheme); every
  // accepted link is recorded, and opened only by a backend that opens links. A refused link
  // is logged and not recorded; false.
  bool openLink(const std::string& url);
  // The scheme of the store's details-page address ("market" for "market://details?id=");
  // empty: none beyond https and http.
  void setStoreScheme(std::string scheme);
  int linksOpened() const { return linksOpened_; }
  const std::string& lastLink() const { return lastLink_; }

  // The device's default short vibration; counted even where nothing can vibrate.
  void vibrate();
  int vibrations() const { return vibrations_; }

  void keepScreenAwake(bool awake);

  // Turns the device's tilt sensor on or off; its readings come as input events (see Input).
  // Asking again for the state it is in changes nothing.
  void watchTilt(bool on);
  bool tiltWatched() const { return tiltWatched_; }

  // Whether the system keeps the saved files under storage pressure (true without a backend).
  bool storagePersistent() const;

  // Asks the application to end after this frame.
  void quit();
  void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  const std::string& packageIdentifier() const { return packageIdentifier_; }
  void setPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }

  // Back to a fresh state without a backend.
  void reset() { *this = Platform(); }

 private:
  PlatformBackend* backend_ = nullptr;
  bool opensLinks_ = false;
  std::optional<NetworkReach> netOverride_;
  std::optional<NetworkReach> probed_;
  std::chrono::steady_clock::time_point probedAt_;
  std::string storeScheme_;
  int linksOpened_ = 0;
  std::string lastLink_;
  int vibrations_ = 0;
  bool tiltWatched_ = false;
  std::function<void()> quitHandler_;
  std::string packageIdentifier_;
};

Platform& platform();

// The scheme of a URL, lower-cased ("https" for "HTTPS://x"), or empty if it has none.
std::string urlScheme(const std::string& url);

}  // namespace dv
