#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace dv {

class HouseAdsNetwork;

// One on-screen place of the house network (the banner, the MRec, the full-screen ad) as a
// UI element of the ads canvas: the UI's raycast finds it by its object's name, so a tap on
// an ad lands on the ad and not on the button under it.
class HouseAdView : public Graphic, public PointerHandler {
 public:
  enum class Slot { Banner, MRec, Fullscreen };
  HouseAdView(HouseAdsNetwork& network, Slot slot) : network_(&network), slot_(slot) {}

  Slot slot() const { return slot_; }
  // The network went first: this view draws and takes nothing from now on.
  void detach() { network_ = nullptr; }

  void draw(const UiDraw& draw) override;
  void onPointerClick(const PointerEvent& e) override;
  void onDestroyed() override;

 private:
  HouseAdsNetwork* network_;
  Slot slot_;
};

}  // namespace dv
