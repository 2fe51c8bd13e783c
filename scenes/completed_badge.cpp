/*
 * Sets the badge each time the card is enabled: saved progress 3 marks level 2, not level 3.
 */
#include "scenes/completed_badge.h"

#include "engine/core/scene_object.h"
#include "engine/platform/preference_store.h"
#include "game/core/pref_keys.h"

namespace dv {

void CompletedBadge::onEnabled() {
  if (badge) badge->setActive(prefs().getInt(keys::levelAt) > level);
}

}  // namespace dv
