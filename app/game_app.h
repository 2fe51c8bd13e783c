#pragma once

#include <memory>

#include "app/console.h"
#include "app/flags.h"
#include "engine/core/world.h"

namespace dv {

class AheadRenderer;
class PlatformBackend;
class PreferenceStore;

// The running game: flags, saved preferences, settings, the world and its frame loop, and
// the automation console when a script is given.
class GameApp : public ConsoleHost {
 public:
  explicit GameApp(Flags flags);
  ~GameApp() override;

  // Runs the script, or the interactive loop until the player quits; the process's exit status.
  int run();

  World& world() override { return world_; }
  void runFrame() override;
  void requestQuit() { quit_ = true; }
  const Flags& flags() const { return flags_; }
  // Gives a console the game's own commands and paths beside the built-in ones.
  void addConsolePaths(Console& console);

 private:
  void startFirstScene();

  Flags flags_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<PlatformBackend> platformBackend_;
  World world_;
  std::unique_ptr<AheadRenderer> soundsAhead_;  // with a sound device only
  bool quit_ = false;
  double lastFrameReal_ = 0;
};

}  // namespace dv
