/*
 * Stores one cause of pausing and tells the world only when the combined paused state flips.
 */
#include "engine/platform/app_lifecycle.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace dv {

void AppLifecycle::change(bool& flag, bool on) {
  bool was = paused();
  flag = on;
  if (paused() == was) return;
  logInfo(paused() ? "application paused" : "application resumed");
  world_.deliverAppPaused(paused());
}

}  // namespace dv
