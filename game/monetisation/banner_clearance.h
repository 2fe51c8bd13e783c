#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace dv::game {

// Keeps a UI element out from under the standard banner: where, at its resting place, the
// banner's slot would cover it (a narrow screen brings a bottom banner over the inner thumb
// controls), it stands just clear of the slot instead. The slot is kept clear whether or not
// a banner is showing, so the controls never jump when an ad comes or goes.
class BannerClearance : public Behaviour {
 public:
  float marginPixels = 12;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  Vec2 rest_;
};

}  // namespace dv::game
