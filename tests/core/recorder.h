#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace dv::testing {

// Appends "<name>.<hook>" to a shared log for every hook it receives.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& log, std::string name, int priority = 0)
      : log_(log), name_(std::move(name)), priority_(priority) {}
  int executionPriority() const override { return priority_; }
  void onCreate() override { add("create"); }
  void onEnabled() override { add("enable"); }
  void onDisabled() override { add("disable"); }
  void onFirstFrame() override { add("first"); }
  void onFrame() override { add("frame"); }
  void afterFrame() override { add("after"); }
  void onPhysicsStep() override { add("physics"); }
  void onDestroyed() override { add("destroy"); }

 private:
  void add(const char* hook) { log_.push_back(name_ + "." + hook); }
  std::vector<std::string>& log_;
  std::string name_;
  int priority_;
};

// A frame too short to take a physics step (the first few of them, at least).
inline void shortFrame(World& world) { world.step(0.004f); }

}  // namespace dv::testing
