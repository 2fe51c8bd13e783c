/*
 * Recomputes the panel's scale each frame from its full size, so it grows back when the screen
 * leaves more room.
 */
#include "game/monetisation/mrec_clearance.h"

#include <algorithm>

#include "engine/ads/ad_layout.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_rect.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

void MRecClearance::onFrame() {
  auto* rect = object().get<LayoutRect>();
  AdsManager* ads = AdsManager::Instance();
  if (!rect || !ads) return;
  // Full size must be restored before measuring, or the previous frame's shrinking would distort
  // the result.
  transform().setLocalScale(Vec3::one());
  const Rect slot =
      anchoredRect(ads->RectBannerPosition, kMRecUnits, Screen::width, Screen::height);
  const Rect at = rect->screenRect();
  if (!at.overlaps(slot) || at.width <= 0) return;
  // The panel's pivot stays put; its near side moves towards it as it shrinks.
  const float pivotX = at.x + rect->layout.pivot.x * at.width;
  const bool slotLeft = slot.center().x < at.center().x;
  const float room =
      slotLeft ? pivotX - (slot.xMax() + marginPixels) : (slot.x - marginPixels) - pivotX;
  const float reach = (slotLeft ? rect->layout.pivot.x : 1 - rect->layout.pivot.x) * at.width;
  // With the pivot on the near edge, scaling cannot move that edge, and the division below would
  // be by zero.
  if (reach <= 0) return;
  // With the slot on the left ending at 350, a margin of 16, the pivot at 500 and a reach of 200,
  // room is 134 and the scale 0.67. The lower bound keeps the scale positive when room is
  // negative.
  const float s = std::clamp(room / reach, 0.1f, 1.0f);
  transform().setLocalScale({s, s, 1});
}

}  // namespace dv::game
