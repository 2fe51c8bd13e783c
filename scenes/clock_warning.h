#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace dv {

class Text;

// On the HUD's clock: in the last `warnFrom` seconds of a running countdown its figures turn
// red and the clock pulses, twice a second, so the player sees time running out.
class ClockWarning : public Behaviour {
 public:
  Text* figures = nullptr;
  float warnFrom = 10;
  bool warning = false;  // the clock shows the warning now

  void onFirstFrame() override;
  void onFrame() override;
  void inspect(Inspector& in) override;

 private:
  Color calm_;
  double since_ = 0;
};

}  // namespace dv
