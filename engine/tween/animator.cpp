/*
 * Poses scene objects from keyframed curves. Each frame onFrame moves the clip time on, wraps or
 * clamps it, and passes it to sample, which finds the object of each track and writes one property
 * through its transform or the colour binding. Paths are walked again at every sample, so no
 * pointer to a child is kept between frames.
 */
#include "engine/tween/animator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace dv {

namespace {

// The current value comes in as v, so components without keys pass through. The fourth channel is
// ignored for vectors.
Vec3 applyChannels(const std::array<Curve, 4>& ch, float t, Vec3 v) {
  if (!ch[0].empty()) v.x = ch[0].evaluate(t);
  if (!ch[1].empty()) v.y = ch[1].evaluate(t);
  if (!ch[2].empty()) v.z = ch[2].evaluate(t);
  return v;
}

Color applyChannels(const std::array<Curve, 4>& ch, float t, Color c) {
  if (!ch[0].empty()) c.r = ch[0].evaluate(t);
  if (!ch[1].empty()) c.g = ch[1].evaluate(t);
  if (!ch[2].empty()) c.b = ch[2].evaluate(t);
  if (!ch[3].empty()) c.a = ch[3].evaluate(t);
  return c;
}

SceneObject* directChild(const SceneObject& parent, std::string_view name) {
  for (SceneObject* c : parent.children())
    if (c->name() == name) return c;
  return nullptr;
}

}  // namespace

float AnimationClip::length() const {
  float end = 0;
  for (const auto& track : tracks)
    for (const auto& ch : track.channels) end = std::max(end, ch.endTime());
  return end;
}

bool Animator::playing() const {
  if (!enabled() || !clip) return false;
  return clip->loop || time_ < clip->length();
}

SceneObject* Animator::targetOf(const AnimationTrack& track) const {
  SceneObject* o = &object();
  std::string_view path = track.target;
  // Takes one name per turn: "Panel/Title" finds Panel, then Title among its children. A missing
  // child makes o null, which ends the walk.
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    o = directChild(*o, path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

void Animator::sample(float seconds) {
  if (!clip) return;
  for (const auto& track : clip->tracks) {
    SceneObject* o = targetOf(track);
    if (!o) {
      // One flag serves the whole animator, so only the first missing target is logged; the
      // remaining tracks are still posed.
      if (!warnedTarget_)
        logWarning("animator on " + object().name() + ": no object " + track.target);
      warnedTarget_ = true;
      continue;
    }
    Transform& tf = o->transform();
    switch (track.property) {
      case AnimationTrack::Property::LocalPosition:
        tf.setLocalPosition(applyChannels(track.channels, seconds, tf.localPosition()));
        break;
      case AnimationTrack::Property::LocalRotation:
        tf.setLocalEulerAngles(applyChannels(track.channels, seconds, tf.localEulerAngles()));
        break;
      case AnimationTrack::Property::LocalScale:
        tf.setLocalScale(applyChannels(track.channels, seconds, tf.localScale()));
        break;
      case AnimationTrack::Property::Color:
        if (colorBinding.get && colorBinding.set)
          colorBinding.set(*o, applyChannels(track.channels, seconds, colorBinding.get(*o)));
        break;
    }
  }
}

void Animator::onEnabled() {
  time_ = 0;
  sample(0);
}

void Animator::onFrame() {
  if (!clip) return;
  float length = clip->length();
  time_ += (unscaledTime ? Time::unscaledFrame : Time::frame) * speed;
  // Wrapping keeps the overshoot: a 2 second loop at 2.5 goes on from 0.5. A clip of length 0
  // takes the other branch, as fmod by 0 would give NaN.
  if (clip->loop && length > 0)
    time_ = std::fmod(time_, length);
  else
    time_ = std::min(time_, length);
  sample(time_);
}

void Animator::inspect(Inspector& in) {
  in.computed("time", [this] { return Value::number(time_); });
  in.field("speed", speed);
  in.computed("playing", [this] { return Value::boolean(playing()); });
}

}  // namespace dv
