#pragma once

namespace dv {

class SceneObject;

// An engine part that the world drives at fixed points of every frame (input, physics,
// audio, rendering). The world calls subsystems in the order they were added.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Step 1: platform events and this frame's input state.
  virtual void beginFrame() {}
  // Step 2, once per fixed step: advance by `step` seconds and deliver its callbacks.
  virtual void fixedStep(float step) {}
  // Step 4, after the sequences: advance animations by the frame's scaled duration.
  virtual void animate(float frameSeconds) {}
  // Step 6: draw the frame.
  virtual void render() {}
  // Step 7, after destroyed objects are gone and before a requested scene load.
  virtual void endFrame() {}
  // An object is about to go: drop anything that refers to it.
  virtual void objectDestroyed(SceneObject& object) {}
};

}  // namespace dv
