/*
 * Sends one rumble level to both motors of each controller that is already open and counts the
 * successes.
 */
#include "engine/platform/gamepad_rumble.h"

#include <SDL.h>

#include <algorithm>

namespace dv {

int rumbleOpenGamepads(float strength, float seconds) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return 0;
  // Clamped before the cast, so the value fits 16 bits: 0.75 gives 49151.
  auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
  auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000);
  int rumbled = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Only controllers the input layer has opened; this opens none.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad && SDL_GameControllerRumble(pad, level, level, ms) == 0) ++rumbled;
  }
  return rumbled;
}

}  // namespace dv
