#pragma once

#include "engine/core/behaviour.h"

namespace dv {

// On the drawn shape of the guidance arrow: the arrow's own object rides at a fixed height on
// the body it is parented to, which on a tall vehicle lies inside the cab or the box. The
// shape floats `clearance` metres over the top of that body instead, so it is never hidden in
// it; where the arrow already clears the body it stays where it is.
class ArrowLift : public Behaviour {
 public:
  float clearance = 0.35f;

  void onFrame() override;
  void inspect(Inspector& in) override;

 private:
  const SceneObject* measured_ = nullptr;
  float top_ = 0;  // the body's highest point in its own axes
};

}  // namespace dv
