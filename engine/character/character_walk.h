#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace dv {

// A procedural walk for a figure made of parts: the legs and arms (pivots at the hips and
// shoulders, children of the figure) swing about their x axes with the speed of the body on
// the figure's object (or, without a body, with how fast the object moves), legs against
// each other and each arm against its leg, and settle when it stops. Any limb may be left
// empty.
class CharacterWalk : public Behaviour {
 public:
  SceneObject* leftLeg = nullptr;
  SceneObject* rightLeg = nullptr;
  SceneObject* leftArm = nullptr;
  SceneObject* rightArm = nullptr;
  float strideLength = 1.3f;  // metres travelled in one full cycle of both legs
  float legSwing = 28;        // degrees each way at a run
  float armSwing = 22;
  float runSpeed = 4;  // m/s at which the swing is widest

  float phase() const { return phase_; }  // degrees
  float swing() const { return swing_; }  // 0 standing .. 1 running

  void onEnabled() override;
  void afterFrame() override;
  void inspect(Inspector& in) override;

 private:
  float phase_ = 0;
  float swing_ = 0;
  Vec3 last_;
  bool hasLast_ = false;
};

}  // namespace dv
