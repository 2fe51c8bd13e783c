#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// The splash scene's sequence: asks for an app-open ad, offers it after six seconds and opens
// the menu a second later, whether or not an ad was shown.
class SplashHandler : public Behaviour {
 public:
  void onFirstFrame() override;
  void inspect(Inspector& in) override {}

 private:
  Sequence showAd();
};

}  // namespace dv::game
