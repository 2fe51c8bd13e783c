/*
 * Passes drawing, clicks and destruction from the UI on to the ads network, and does nothing once
 * detach() has cleared the pointer.
 */
#include "engine/ads/house_ad_view.h"

#include "engine/ads/house_ads_network.h"
#include "engine/ui/ui_draw.h"

namespace dv {

void HouseAdView::draw(const UiDraw& draw) {
  if (network_)
    if (draw.out) network_->drawView(slot_, *draw.out);
}

void HouseAdView::onPointerClick(const PointerEvent& e) {
  if (network_) network_->tap(e.position);
}

void HouseAdView::onDestroyed() {
  if (network_) network_->viewGone(*this);
}

}  // namespace dv
