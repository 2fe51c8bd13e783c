#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/tween/curve.h"

namespace dv {

// One animated property of one object. The target is a path of child names below the
// animator's object ("Panel/Title"); empty means the animator's object itself. Channels are
// x, y, z (Euler degrees for rotations) or r, g, b, a; a channel without keys leaves that
// component as it is.
struct AnimationTrack {
  enum class Property { LocalPosition, LocalRotation, LocalScale, Color };
  std::string target;
  Property property = Property::LocalPosition;
  std::array<Curve, 4> channels;
};

// A keyframed clip: its tracks, played together from time 0 to the last key of any of them.
struct AnimationClip {
  std::vector<AnimationTrack> tracks;
  bool loop = false;

  float length() const;
};

// Plays its clip from the start each time it is enabled, on the scaled frame time (or the
// real one), then holds the last pose; a looping clip starts over. Colours reach what they
// colour (a UI image, say) through `colorBinding`; without one, colour tracks are skipped.
class Animator : public Behaviour {
 public:
  struct ColorBinding {
    std::function<Color(SceneObject&)> get;
    std::function<void(SceneObject&, const Color&)> set;
  };

  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;  // clip seconds per second, 0 or more
  bool unscaledTime = false;
  ColorBinding colorBinding;

  // Seconds into the clip.
  float time() const { return time_; }
  // Enabled, with a clip that has not reached its end (a looping clip never does).
  bool playing() const;
  // Poses the tracks at `seconds` into the clip.
  void sample(float seconds);

  void onEnabled() override;
  void onFrame() override;
  // Console fields: time, speed, playing.
  void inspect(Inspector& in) override;

 private:
  SceneObject* targetOf(const AnimationTrack& track) const;
  float time_ = 0;
  bool warnedTarget_ = false;
};

}  // namespace dv
