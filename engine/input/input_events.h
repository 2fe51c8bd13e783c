#pragma once

union SDL_Event;

namespace dv {

class World;

// The window's event pump hands every SDL event here, in the order they came. Input events
// queue up for the world's Input, which applies them at its next beginFrame: a pump that runs
// in a subsystem's beginFrame added before the Input feeds the same frame. Window minimise
// and focus changes go to the AppLifecycle (pause and resume).
void deliverSdlEvent(World& world, const SDL_Event& event);

// Starts the game-controller layer, so that connected and later plugged gamepads report
// (windowed runs; headless runs take injected events only). False, logged, if it cannot.
bool startGamepads();

// What the system tells an app about its place on the screen.
enum class AppEvent { FocusLost, FocusGained, EnterBackground, EnterForeground };
// Posts it to the window system's event queue, from where the pump delivers it as if the
// system had sent it (automation and tests). False when there is no queue to post to.
bool postAppEvent(AppEvent event);

}  // namespace dv
