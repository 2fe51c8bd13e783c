#pragma once

#include <cstdint>

#include "engine/core/inspector.h"
#include "engine/core/sequence.h"

namespace dv {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

// A behaviour component on a scene object. The world calls its hooks in the frame order:
// onCreate when its object is first active, onEnabled / onDisabled as it becomes active and
// enabled or stops being so, onFirstFrame before its first onFrame and its first
// onPhysicsStep, then onFrame, afterFrame, onPhysicsStep and onGuiPass while it runs, and
// onDestroyed when its object goes.
class Behaviour : public Inspectable {
 public:
  virtual ~Behaviour() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its object active in the scene, created and not being destroyed.
  bool running() const;

  // Lower runs first within each step; equal priorities run in creation order.
  virtual int executionPriority() const { return 0; }

  // Starts a timed sequence owned by this behaviour; it runs up to its first wait now.
  void startSequence(Sequence sequence);
  // Stops every sequence of this behaviour.
  void stopSequences();
  int runningSequences() const;

  virtual void onCreate() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void afterFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onGuiPass() {}
  virtual void onDestroyed() {}
  virtual void onTriggerEntered(Collider& other) {}
  virtual void onCollision(const Collision& collision) {}
  virtual void onAppPaused(bool paused) {}

  void inspect(Inspector& in) override {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  uint64_t creationIndex_ = 0;
  bool enabled_ = true;
  bool created_ = false;      // onCreate has run
  bool started_ = false;      // onFirstFrame has run
  bool live_ = false;         // onEnabled has run without a matching onDisabled
  bool destroyed_ = false;
};

}  // namespace dv
