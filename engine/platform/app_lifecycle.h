#pragma once

#include "engine/core/subsystem.h"

namespace dv {

class World;

// Application pause and resume: the app counts as paused while its window is minimised, has
// lost the focus or the system has sent it to the background. Each change is delivered to
// the running behaviours (onAppPaused) as it happens.
class AppLifecycle : public Subsystem {
 public:
  explicit AppLifecycle(World& world) : world_(world) {}

  void setMinimised(bool on) { change(minimised_, on); }
  void setFocused(bool on) { change(unfocused_, !on); }
  void setInBackground(bool on) { change(background_, on); }
  bool paused() const { return minimised_ || unfocused_ || background_; }

 private:
  void change(bool& flag, bool on);

  World& world_;
  bool minimised_ = false;
  bool unfocused_ = false;
  bool background_ = false;
};

}  // namespace dv
