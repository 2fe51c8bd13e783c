#include "game/monetisation/ts_icon_ads.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/scene_actions.h"
#include "game/monetisation/server_icon_ad.h"

namespace dv::game {

namespace {

// Polled while no keeper of the list exists yet.
constexpr double kNoServerPollSeconds = 1;

// The lambda is run for its side effect during static initialisation; the bool only gives it
// something to initialise.
const bool kTypeRegistered = [] {
  InspectorRegistry::global().registerType<TSIconAds>("TSIconAds");
  return true;
}();

// The record this icon shows, or nullptr while there is none for its place.
const IconAd* recordAt(int32_t index) {
  const ServerIconAD* server = ServerIconAD::serverAdInstance;
  return server ? server->adForPlace(index) : nullptr;
}

}  // namespace

void TSIconAds::setWidgetsEnabled(bool on) {
  if (auto* image = object().get<Image>()) image->setEnabled(on);
  if (auto* button = object().get<Button>()) button->setEnabled(on);
}

void TSIconAds::onFirstFrame() {
  setWidgetsEnabled(false);
  waitStarted_ = true;
  startSequence(WaitForAdsToBeFetched());
}

void TSIconAds::onEnabled() {
  // Does nothing until onFirstFrame has started the first wait, nor once the record is showing.
  if (waitStarted_ && !showingAd) startSequence(WaitForAdsToBeFetched());
}

Sequence TSIconAds::WaitForAdsToBeFetched() {
  for (;;) {
    const ServerIconAD* server = ServerIconAD::serverAdInstance;
    co_await waitGame(server ? server->waitTime : kNoServerPollSeconds);
    server = ServerIconAD::serverAdInstance;
    if (!server || !server->adsFetched) continue;
    bool settled = false;
    if (server->adForPlace(indexOfAd, &settled)) {
      ShowAdIcon();
      co_return;
    }
    // No record for this place, for good: the list is shorter, or too few of its icons came.
    if (settled) co_return;
  }
}

void TSIconAds::ShowAdIcon() {
  const IconAd* ad = recordAt(indexOfAd);
  if (!ad || !ad->ready) {
    startSequence(WaitForAdsToBeFetched());
    return;
  }
  if (auto* image = object().get<Image>()) {
    image->sprite = ad->spriteRunTime.texture;
    image->uv = ad->spriteRunTime.uv();
  }
  showingAd = true;
  auto* button = object().get<Button>();
  // ShowAdIcon can run more than once, so the binding is checked to keep one tap from calling
  // onclick twice.
  if (button && !button->boundTo("onclick")) button->onClick("onclick", [this] { onclick(); });
  setWidgetsEnabled(true);
}

void TSIconAds::onclick() {
  if (!showingAd) return;
  const IconAd* ad = recordAt(indexOfAd);
  if (!ad) return;
  click();
  ad->CallIcon();
}

void TSIconAds::inspect(Inspector& in) {
  in.field("indexOfAd", indexOfAd);
  in.field("showingAd", showingAd);
}

}  // namespace dv::game
