#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// A plain splash: five seconds, then the ads test screen "SampleScene".
class Splash : public Behaviour {
 public:
  void onFirstFrame() override;
  void inspect(Inspector& in) override {}

 private:
  Sequence run();
};

}  // namespace dv::game
