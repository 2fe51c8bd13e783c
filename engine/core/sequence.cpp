/*
 * Builds the wait descriptions that a suspended sequence leaves for the world to check. Each
 * records the current frame, so even a wait of zero seconds lasts until a later frame.
 */
#include "engine/core/sequence.h"

#include "engine/core/time.h"

namespace dv {

WaitAwaiter waitGame(double seconds) {
  Sequence::Wait w;
  w.kind = Sequence::Wait::Kind::Game;
  // The deadline is absolute: 2 seconds asked for at game time 5 gives 7.
  w.until = Time::game + seconds;
  w.afterFrame = Time::frameCount;
  return {std::move(w)};
}

WaitAwaiter waitReal(double seconds) {
  Sequence::Wait w;
  w.kind = Sequence::Wait::Kind::Real;
  w.until = Time::real + seconds;
  w.afterFrame = Time::frameCount;
  return {std::move(w)};
}

WaitAwaiter nextFrame() {
  Sequence::Wait w;
  w.kind = Sequence::Wait::Kind::NextFrame;
  w.afterFrame = Time::frameCount;
  return {std::move(w)};
}

WaitAwaiter waitUntil(std::function<bool()> condition) {
  Sequence::Wait w;
  w.kind = Sequence::Wait::Kind::Until;
  w.afterFrame = Time::frameCount;
  w.condition = std::move(condition);
  return {std::move(w)};
}

}  // namespace dv
