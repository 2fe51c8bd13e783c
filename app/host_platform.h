#pragma once

// The platform services of the system this build runs on, and how its frames are paced.
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_platform.h"
#else
#include "engine/platform/desktop_platform.h"
#endif

namespace dv {

#ifdef __EMSCRIPTEN__
using HostPlatform = WebPlatform;
// The browser calls each frame at its display's rate: the game never waits for a frame's time.
inline constexpr bool kHostPacesFrames = true;
#else
using HostPlatform = DesktopPlatform;
inline constexpr bool kHostPacesFrames = false;
#endif

}  // namespace dv
