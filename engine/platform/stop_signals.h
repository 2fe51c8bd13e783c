#pragma once

namespace dv {

// Turns SIGTERM, SIGINT and SIGHUP into a request to stop that the frame loop polls, so the
// game ends at the next frame with its saved keys written. A blocking read (a script on
// standard input) is interrupted. A second signal of the same kind ends the process at once.
void catchStopSignals();

// The signal that asked the game to stop, or 0.
int stopSignal();

}  // namespace dv
