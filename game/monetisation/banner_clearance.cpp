/*
 * Works out afresh each frame where the element belongs, starting from the position that
 * onFirstFrame stored in rest_, so a changed screen size is followed.
 */
#include "game/monetisation/banner_clearance.h"

#include <algorithm>

#include "engine/ads/ad_layout.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

void BannerClearance::onFirstFrame() {
  if (auto* rect = object().get<LayoutRect>()) rest_ = rect->anchoredPosition();
}

void BannerClearance::onFrame() {
  auto* rect = object().get<LayoutRect>();
  AdsManager* ads = AdsManager::Instance();
  if (!rect || !ads) return;
  // Back to rest before measuring: measured at its shifted place, the element would look clear and
  // drop back on the next frame.
  rect->setAnchoredPosition(rest_);
  const Rect slot = anchoredRect(ads->bannerPosition, kBannerUnits, Screen::width, Screen::height);
  const Rect at = rect->screenRect();
  if (!at.overlaps(slot)) return;
  // Screen pixels run down, the canvas's units up.
  const float scale = Canvas::scaleFor(Screen::width, Screen::height);
  const bool slotBelow = slot.center().y > at.center().y;
  // With the element's bottom at 1000, the slot's top at 950 and a margin of 12, the shift is 62
  // pixels up; at scale 2 that is 31 canvas units. A slot above gives a negative shift, downwards.
  const float shift =
      slotBelow ? at.yMax() - slot.y + marginPixels : -(slot.yMax() - at.y + marginPixels);
  rect->setAnchoredPosition(rest_ + Vec2{0, shift / std::max(scale, 1e-4f)});
}

}  // namespace dv::game
