/*
 * Serves the platform layer's requests with POSIX calls and SDL. Network reach is read afresh from
 * the interface list on each call. Links go to a child process that is not waited for; its pid
 * joins a list that later link openings and the destructor sweep for finished processes. The tilt
 * sensor is a single SDL handle that one method both opens and closes.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/gamepad_rumble.h"

extern char** environ;

namespace dv {

namespace {
constexpr float kVibrationStrength = 0.75f;
constexpr float kVibrationSeconds = 0.4f;
}  // namespace

DesktopPlatform::~DesktopPlatform() {
  reapChildren();
  // Once SDL has shut down it has closed the sensor itself.
  if (SDL_WasInit(SDL_INIT_SENSOR)) watchTilt(false);
}

NetworkReach DesktopPlatform::networkReach() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    logWarning(std::string("network interfaces unreadable: ") + std::strerror(errno));
    return NetworkReach::None;
  }
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An interface can be listed without an address, so the pointer is checked before the family
    // is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING)) continue;
    int family = i->ifa_addr->sa_family;
    up = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return up ? NetworkReach::LocalNetwork : NetworkReach::None;
}

bool DesktopPlatform::openLink(const std::string& url) {
  reapChildren();
  // The opener must neither read the console's script nor write into its answers.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error code itself, so the message below is made from rc, not errno.
  int rc = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    logWarning(std::string("cannot start xdg-open: ") + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopPlatform::reapChildren() {
  // With WNOHANG, waitpid gives 0 while a child still runs, which keeps it listed; its pid once it
  // has ended, or -1 on an error, drops it.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopPlatform::vibrate() {
  rumbleOpenGamepads(kVibrationStrength, kVibrationSeconds);
}

void DesktopPlatform::keepScreenAwake(bool awake) {
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void DesktopPlatform::watchTilt(bool on) {
  if (!on) {
    if (accelerometer_) SDL_SensorClose(static_cast<SDL_Sensor*>(accelerometer_));
    accelerometer_ = nullptr;
    return;
  }
  if (accelerometer_) return;
  // The sensor subsystem starts on first need, and closing the sensor does not stop it.
  if (!SDL_WasInit(SDL_INIT_SENSOR) && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    logWarning(std::string("no tilt: sensors unavailable: ") + SDL_GetError());
    return;
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    // A sensor that will not open is logged, and the search goes on to the next accelerometer.
    accelerometer_ = SDL_SensorOpen(i);
    if (accelerometer_) return;
    logWarning(std::string("cannot open the accelerometer: ") + SDL_GetError());
  }
  logInfo("no accelerometer: no tilt readings");
}

}  // namespace dv
