#pragma once

#include "engine/math/color.h"

namespace dv {

// A control whose state changes how it and everything on it is drawn (pressed, disabled).
class PressLook {
 public:
  virtual ~PressLook() = default;
  virtual Color lookTint() const = 0;
  // Scale about the control's centre.
  virtual float lookScale() const = 0;
};

}  // namespace dv
