#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/math/vec.h"
#include "engine/tween/ease.h"

namespace dv {

class SceneObject;
class World;

enum class LoopType { Restart, Yoyo };

// One running animation of a value over a duration. Tweens advance after the frame's
// sequences by the scaled frame time (unless unscaled), keep running while their object is
// switched off, and go when it is destroyed.
class Tween {
 public:
  using Apply = std::function<void(float eased, bool forward)>;

  Tween(SceneObject* owner, float duration, std::function<void()> begin, Apply apply);

  Tween& setEase(Ease e) {
    ease_ = e;
    return *this;
  }
  // Total number of loops; -1 loops for ever.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& setDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& setUnscaled(bool on) {
    unscaled_ = on;
    return *this;
  }
  // Called once when the last loop ends (never for an endless tween or a killed one).
  Tween& onComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
  }

  uint64_t id() const { return id_; }
  SceneObject* owner() const { return owner_; }
  bool finished() const { return finished_; }
  void kill() { finished_ = true; }

  // Advances by dt seconds; false once finished.
  bool advance(float dt);

 private:
  friend class TweenRunner;
  void skipWholeLoops();
  // Adds n ended loops; an endless tween keeps only whether the count is odd.
  void countLoops(double n);
  SceneObject* owner_;
  float duration_;
  std::function<void()> begin_;
  Apply apply_;
  std::function<void()> onComplete_;
  Ease ease_ = kDefaultEase;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  int loopsDone_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  bool unscaled_ = false;
  bool begun_ = false;
  bool finished_ = false;
  uint64_t id_ = 0;
};

// The world's running tweens.
class TweenRunner : public Subsystem {
 public:
  explicit TweenRunner(World& world) {}
  Tween& add(std::unique_ptr<Tween> t);
  void kill(uint64_t id);
  void killAll(SceneObject& owner);
  int count() const { return static_cast<int>(tweens_.size()); }

  void animate(float frameSeconds) override;
  void objectDestroyed(SceneObject& object) override;

 private:
  std::vector<std::unique_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
};

// The tweening library. Start values are taken when each tween begins (after its delay).
Tween& tweenLocalMove(SceneObject& o, Vec3 to, float duration);
// Along straight segments from the current local position through `points`, at an even speed.
Tween& tweenLocalPath(SceneObject& o, std::vector<Vec3> points, float duration);
// To local Euler angles, the shortest way.
Tween& tweenLocalRotate(SceneObject& o, Vec3 eulerDegrees, float duration);
// Shakes the local scale out towards start + punch and back, `vibrato` swings over the
// duration, the back swings scaled by elasticity (0..1); ends at the start scale.
Tween& tweenPunchScale(SceneObject& o, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
// Any float, read when the tween begins and written every frame; owned by `owner`.
Tween& tweenFloat(SceneObject& owner, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration);

}  // namespace dv
