#include <cstdio>
#include <string>
#include <vector>

#include "app/flags.h"
#include "app/game_app.h"
#include "engine/core/scene_registry.h"
#include "engine/platform/stop_signals.h"
#include "game/core/settings.h"
#include "scenes/bootstrap.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto flags = dv::parseFlags(args, error);
  dv::SceneRegistry scenes;
  dv::registerGameScenes(scenes);
  if (flags && flags->help) {
    std::fputs(dv::usage().c_str(), stdout);
    return 0;
  }
  if (!flags || !dv::checkSceneFlags(*flags, scenes, error)) {
    std::fprintf(stderr, "dairy-valley: %s\n%s", error.c_str(), dv::usage().c_str());
    return 2;
  }
  dv::Settings settings;
  if (flags->settings && !dv::loadSettings(*flags->settings, settings, &error) && !error.empty()) {
    std::fprintf(stderr, "dairy-valley: cannot read the settings file %s (%s)\n",
                 flags->settings->c_str(), error.c_str());
    return 1;
  }
  dv::catchStopSignals();
  int status = 0;
  {
    dv::GameApp app(*flags, settings);
    status = app.run();
  }
  // Stopped by a signal: the saved keys are written; the status says which signal.
  if (int signal = dv::stopSignal()) return 128 + signal;
  return status;
}
