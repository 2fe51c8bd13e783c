/*
 * Fills a bar at a fixed rate, not by measured progress, and requests the next scene once it is
 * nearly full. The rectangle banner is requested on the first frame and hidden just before that
 * load, and game audio is silenced on each frame in between.
 */
#include "game/frontend/loading_screen.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "game/monetisation/ads_manager.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<LoadingScreen>("LoadingScreen");
  return true;
}();
}  // namespace

void LoadingScreen::onFirstFrame() {
  if (auto* ads = AdsManager::Instance()) ads->ShowRectBanner();
}

void LoadingScreen::onFrame() {
  AudioListener::volume = 0;
  SceneObject* variant = platform().reachable() ? LoadingAD : Loading;
  if (variant) variant->setActive(true);
  Image* bar = filling ? filling->get<Image>() : nullptr;
  if (!bar) return;
  // At 0.3 per second an empty bar reaches the 0.99 threshold after about 3.3 seconds.
  bar->setFill(bar->fill() + 0.3f * Time::frame);
  // The bar stays full until the load at the end of the frame; ask only once.
  if (bar->fill() < 0.99f || loading_) return;
  loading_ = true;
  if (auto* ads = AdsManager::Instance()) ads->HideRectBanner();
  // Only the way to the main menu pauses the listener; the other way asks for an interstitial
  // before its load.
  if (world().sceneIndex() == 3) {
    AudioListener::volume = 0;
    AudioListener::paused = true;
    world().loadScene("Main Menu");
  } else {
    if (auto* ads = AdsManager::Instance()) ads->ShowInterstitial();
    world().loadScene("Game Scene");
  }
}

void LoadingScreen::inspect(Inspector& in) {
  in.field("filling", filling);
  in.field("LoadingAD", LoadingAD);
  in.field("Loading", Loading);
}

}  // namespace dv::game
