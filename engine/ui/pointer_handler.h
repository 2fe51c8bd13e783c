#pragma once

#include "engine/math/vec.h"

namespace dv {

// A pointer press seen by a UI element. Positions are screen pixels from the top-left, like
// every screen position; delta is the movement since the previous event of this press (y
// downwards too).
struct PointerEvent {
  int pointer = 0;  // kMousePointer or a finger id
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  // On a release: whether it clicks the element pressed (known before its release handlers run).
  bool click = false;
};

// Implemented by behaviours that react to presses on their object (or on a drawn child of it
// without handlers of its own). The element pressed keeps the press: it gets the drags and
// the release wherever the pointer goes, and a click when the release is over it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) {}
  virtual void onPointerDrag(const PointerEvent& e) {}
  virtual void onPointerUp(const PointerEvent& e) {}
  virtual void onPointerClick(const PointerEvent& e) {}
};

}  // namespace dv
