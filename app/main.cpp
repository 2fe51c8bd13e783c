#include <string>
#include <vector>

#include "app/flags.h"
#include "app/game_app.h"
#include "engine/platform/stop_signals.h"
#include "game/core/settings.h"

int main(int argc, char** argv) {
  dv::Settings settings;
  int status = 0;
  auto flags = dv::startupFlags({argv + 1, argv + argc}, settings, status);
  if (!flags) return status;
  dv::catchStopSignals();
  {
    dv::GameApp app(*flags, settings);
    status = app.run();
  }
  // Stopped by a signal: the saved keys are written; the status says which signal.
  if (int signal = dv::stopSignal()) return 128 + signal;
  return status;
}
