#pragma once

#include <memory>
#include <vector>

#include "app/console.h"
#include "app/flags.h"
#include "engine/core/world.h"
#include "game/core/settings.h"

namespace dv {

class AheadRenderer;
struct AudioClip;
class PlatformBackend;
class PreferenceStore;

// The running game: flags, saved preferences, settings, the world and its frame loop, and
// the automation console when a script is given.
class GameApp : public ConsoleHost {
 public:
  GameApp(Flags flags, const Settings& settings = {});
  ~GameApp() override;

  // Runs the script, or the interactive loop until the player quits; the process's exit status.
  int run();
  // The first scene: the one the flags name, else the first of the build. run() starts it; a
  // host that drives the frames itself calls it once before the first runFrame().
  void startFirstScene();

  World& world() override { return world_; }
  void runFrame() override;
  void requestQuit() { quit_ = true; }
  const Flags& flags() const { return flags_; }
  // The screen's safe-area insets, left, top, right and bottom, in the window's points.
  void setSafeArea(const std::array<float, 4>& points);
  // The game's console commands and paths, onto `console`.
  void addConsolePaths(Console& console);

 private:
  // One clip a frame, after the frame's work, where sounds cannot render on a thread.
  void renderNextSoundAhead();

  Flags flags_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<PlatformBackend> platformBackend_;
  World world_;
#ifdef __EMSCRIPTEN__
  // With a sound device and no threads: the clips still to render, the next one last.
  std::vector<std::shared_ptr<const AudioClip>> soundsToRender_;
#else
  std::unique_ptr<AheadRenderer> soundsAhead_;  // with a sound device only
#endif
  Console* console_ = nullptr;  // while a script runs
  bool quit_ = false;
  double lastFrameReal_ = 0;
};

}  // namespace dv
