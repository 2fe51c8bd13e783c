/*
 * Runs timed animations of object properties. Each tween function builds a pair of closures, one
 * that reads the start value and one that writes an eased value, and hands them to the world's
 * TweenRunner. Once a frame, animate() advances the tweens it holds and afterwards removes the
 * finished ones. Killing a tween or destroying its owner only marks it finished, so the list keeps
 * its shape while callbacks run.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace dv {

Tween::Tween(SceneObject* owner, float duration, std::function<void()> begin, Apply apply)
    : owner_(owner), duration_(duration), begin_(std::move(begin)), apply_(std::move(apply)) {}

bool Tween::advance(float dt) {
  if (finished_) return false;
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return true;
    // Time left over after the delay goes into the animation: with 0.1 s of delay to go and a step
    // of 0.25 s, it starts 0.15 s in.
    dt = -delay_;
    delay_ = 0;
  }
  if (!begun_) {
    begun_ = true;
    if (begin_) begin_();
  }
  elapsed_ += dt;
  skipWholeLoops();
  while (true) {
    // Odd loops of a yoyo go back through the same ease: a quarter of the way back, it is given
    // 0.75.
    bool forward = loopType_ == LoopType::Restart || loopsDone_ % 2 == 0;
    if (duration_ <= 0 || elapsed_ < duration_) {
      float t = duration_ <= 0 ? 1.0f : elapsed_ / duration_;
      float e = applyEase(ease_, forward ? t : 1 - t);
      apply_(e, forward);
      if (duration_ > 0) return true;
    }
    // One loop ends here: land exactly on its end value.
    apply_(forward ? 1.0f : 0.0f, forward);
    countLoops(1);
    elapsed_ = duration_ > 0 ? elapsed_ - duration_ : 0;
    if (loops_ >= 0 && loopsDone_ >= loops_) {
      finished_ = true;
      if (onComplete_) onComplete_();
      return false;
    }
    if (duration_ <= 0) return true;  // an endless tween of no length updates once a frame
  }
}

// Shortens a step that spans two or more loops, leaving one loop end for advance() to play. With a
// duration of 1 and 5.3 elapsed, an endless tween counts 4 loops and keeps 1.3; advance() then
// ends the fifth and shows 0.3. With 3 loops in all, 2 are counted and the third ends the tween.
void Tween::skipWholeLoops() {
  if (duration_ <= 0 || elapsed_ < 2 * duration_) return;
  // Every loop this step ends except the last passes at once, unseen: a step of any length
  // (a high time scale) costs one turn of the loop below, not one per loop.
  double skipped = std::floor(static_cast<double>(elapsed_) / duration_) - 1;
  const bool endless = loops_ < 0;
  if (!endless && skipped >= loops_ - loopsDone_ - 1) {
    // The tween ends in this step: its last loop is left to end below.
    skipped = std::max(0, loops_ - loopsDone_ - 1);
  } else {
    elapsed_ = duration_ + std::fmod(elapsed_, duration_);
  }
  countLoops(skipped);
}

void Tween::countLoops(double n) {
  // An endless tween only needs to know which way its next loop runs.
  if (loops_ < 0)
    loopsDone_ = (loopsDone_ + static_cast<int>(std::fmod(n, 2.0))) % 2;
  else
    loopsDone_ += static_cast<int>(n);
}

Tween& TweenRunner::add(std::unique_ptr<Tween> t) {
  // Ids start at 1, so 0 stays the id of a tween not yet added.
  t->id_ = nextId_++;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

void TweenRunner::kill(uint64_t id) {
  for (auto& t : tweens_)
    if (t->id_ == id) t->finished_ = true;
}

void TweenRunner::killAll(SceneObject& owner) {
  for (auto& t : tweens_)
    if (t->owner_ == &owner) t->finished_ = true;
}

void TweenRunner::animate(float frameSeconds) {
  // Index loop: a completion callback may start new tweens.
  size_t n = tweens_.size();
  // Tweens added by a callback wait for the next frame. Adding may reallocate the vector, but t
  // stays valid because each tween has its own heap allocation.
  for (size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    t.advance(t.unscaled_ ? Time::unscaledFrame : frameSeconds);
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->finished_; }),
      tweens_.end());
}

// The closures hold a raw pointer to the object; once marked finished, a tween returns from
// advance() before calling them.
void TweenRunner::objectDestroyed(SceneObject& object) {
  for (auto& t : tweens_)
    if (t->owner_ == &object) t->finished_ = true;
}

namespace {

Tween& addTween(SceneObject& o, float duration, std::function<void()> begin, Tween::Apply apply) {
  return o.world().service<TweenRunner>().add(
      std::make_unique<Tween>(&o, duration, std::move(begin), std::move(apply)));
}

}  // namespace

Tween& tweenLocalMove(SceneObject& o, Vec3 to, float duration) {
  // Shared by both closures: filled when the tween begins, read at each step.
  auto from = std::make_shared<Vec3>();
  SceneObject* p = &o;
  return addTween(
      o, duration, [p, from] { *from = p->transform().localPosition(); },
      [p, from, to](float e, bool) {
        p->transform().setLocalPosition(lerpUnclamped(*from, to, e));
      });
}

Tween& tweenLocalPath(SceneObject& o, std::vector<Vec3> points, float duration) {
  struct Path {
    std::vector<Vec3> points;
    std::vector<float> cumulative;  // length from the start to each point
  };
  auto path = std::make_shared<Path>();
  path->points = std::move(points);
  SceneObject* p = &o;
  return addTween(
      o, duration,
      [p, path] {
        path->points.insert(path->points.begin(), p->transform().localPosition());
        path->cumulative.assign(path->points.size(), 0);
        for (size_t i = 1; i < path->points.size(); ++i)
          path->cumulative[i] =
              path->cumulative[i - 1] + distance(path->points[i - 1], path->points[i]);
      },
      [p, path](float e, bool) {
        const auto& pts = path->points;
        if (pts.empty()) return;
        float total = path->cumulative.back();
        if (pts.size() == 1 || total <= 0) {
          p->transform().setLocalPosition(pts.back());
          return;
        }
        // Distance along the path, held at its ends if the ease overshoots. For a start at 0 and
        // points 3 and 4 along a line, cumulative is 0, 3, 4; e = 0.875 gives d = 3.5, halfway
        // along the second segment.
        float d = std::clamp(e, 0.0f, 1.0f) * total;
        size_t i = 1;
        while (i + 1 < pts.size() && path->cumulative[i] < d) ++i;
        float segment = path->cumulative[i] - path->cumulative[i - 1];
        // A first point equal to the start gives a segment of length 0 at d = 0; 1 avoids dividing
        // by it.
        float t = segment > 0 ? (d - path->cumulative[i - 1]) / segment : 1;
        p->transform().setLocalPosition(lerp(pts[i - 1], pts[i], t));
      });
}

Tween& tweenLocalRotate(SceneObject& o, Vec3 euler, float duration) {
  auto from = std::make_shared<Quat>();
  Quat to = Quat::euler(euler);
  SceneObject* p = &o;
  return addTween(
      o, duration, [p, from] { *from = p->transform().localRotation(); },
      [p, from, to](float e, bool) {
        // The ends are set exactly, so an ease that overshoots stops at them.
        p->transform().setLocalRotation(e >= 1 ? to : (e <= 0 ? *from : slerp(*from, to, e)));
      });
}

Tween& tweenPunchScale(SceneObject& o, Vec3 punch, float duration, int vibrato, float elasticity) {
  auto from = std::make_shared<Vec3>();
  SceneObject* p = &o;
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  Tween& t = addTween(
      o, duration, [p, from] { *from = p->transform().localScale(); },
      [p, from, punch, vibrato, elasticity](float e, bool) {
        // Each half wave is one swing and (1 - e) fades it to nothing at the end. With vibrato 10,
        // e = 0.05 gives 0.95; e = 0.15 gives -0.85, which elasticity 0.5 halves.
        float swing = std::sin(3.14159265f * std::max(1, vibrato) * e) * (1 - e);
        if (swing < 0) swing *= elasticity;
        p->transform().setLocalScale(*from + punch * swing);
      });
  // The default ease would make the swings uneven in time.
  t.setEase(Ease::Linear);
  return t;
}

Tween& tweenFloat(SceneObject& owner, std::function<float()> get, std::function<void(float)> set,
                  float to, float duration) {
  auto from = std::make_shared<float>(0.0f);
  return addTween(
      owner, duration, [get, from] { *from = get(); },
      [set, from, to](float e, bool) { set(*from + (to - *from) * e); });
}

}  // namespace dv
