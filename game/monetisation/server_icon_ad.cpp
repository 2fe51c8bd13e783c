/*
 * Fetches the cross-promotion list, downloads its icons and works the panel, its buttons and the
 * back key. onCreate starts the list request, which waits and asks again until a list arrives;
 * keepListed then fills fetchedAds and starts a download for each record, and a decoded icon makes
 * its record ready to show. Other objects reach the keeper through serverAdInstance and poll
 * adsFetched, which is set only once the records are in place.
 */
#include "game/monetisation/server_icon_ad.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "game/core/scene_actions.h"
#include "game/core/settings.h"
#include "game/monetisation/icon_list.h"

namespace dv::game {

namespace {

constexpr int32_t kLongestOfflineWait = 10;
// Seconds of real time between two back presses that switch scenes.
constexpr float kBackKeyInterval = 1;
constexpr int kMenuScene = 1;
constexpr int kGarageScene = 2;
// Icons are at most this many pixels a side.
constexpr ImageLimits kIconLimits{1024, 1024, HttpClient::kImageBodyLimit};

const bool kTypeRegistered = [] {
  InspectorRegistry::global().registerType<ServerIconAD>("ServerIconAD",
                                                         &ServerIconAD::serverAdInstance);
  return true;
}();

}  // namespace

ServerIconAD::ServerIconAD() : fetchURL(settings().fetchURL) {}

HttpClient& ServerIconAD::http() {
  return world().service<HttpClient>();
}

void ServerIconAD::onCreate() {
  // A registered keeper already marked destroyed does not count, so a new one can take its place.
  if (serverAdInstance && !serverAdInstance->object().destroyed()) {
    object().destroy();
    return;
  }
  serverAdInstance = this;
  object().keepAcrossLoads();
  for (SceneObject* place : iconsPlacements) setShown(place, false);
  startSequence(GetRequest(fetchURL));
}

void ServerIconAD::onDestroyed() {
  // A second keeper that removed itself in onCreate must not clear the first one's registration.
  if (serverAdInstance == this) serverAdInstance = nullptr;
}

// Takes the address by value, since the coroutine lives on after the call that started it.
Sequence ServerIconAD::GetRequest(std::string uri) {
  for (;;) {
    if (!platform().reachable()) {
      co_await waitGame(waitTime);
      // Offline waits run 1, 2, 3 s and so on, then stay at 10. TSIconAds uses the same value as
      // its polling interval, so it slows down along with this.
      if (waitTime < kLongestOfflineWait) ++waitTime;
      continue;
    }
    auto request = http().get(uri, HttpClient::kListBodyLimit);
    co_await waitFor(request);
    if (!request->succeeded()) {
      logWarning("cross-promotion list failed (" + request->summary() + "); asking again in " +
                 std::to_string(static_cast<int>(retryDelay)) + " s");
      co_await waitGame(retryDelay);
      // The waits run 1, 2, 4, 8, 16, 32 s and then 60, as 64 is cut to the limit.
      retryDelay = std::min(retryDelay * 2, kLongestRetrySeconds);
      continue;
    }
    IconList list = readIconList(request->body());
    for (size_t piece : list.unreadable)
      logWarning("cross-promotion list: record " + std::to_string(piece) +
                 " is not a JSON object; skipped");
    keepListed(std::move(list.records));
    co_return;
  }
}

void ServerIconAD::keepListed(std::vector<IconAd> records) {
  const std::string& own = settings().packageIdentifier;
  for (IconAd& ad : records) {
    ad.image_link = linkFromList(fetchURL, ad.image_link);
    IconFilter f = filterIconAd(ad, own);
    // Inactive records and this game's own are expected and go without a word; only a malformed
    // identifier is logged.
    if (f == IconFilter::Kept)
      fetchedAds.push_back(std::move(ad));
    else if (f == IconFilter::BadPackageIdentifier)
      logWarning("cross-promotion list: record " + std::to_string(ad.id) +
                 " dropped: its bundle_id is not a package identifier");
  }
  // Downloads start only when fetchedAds is complete. They hold an index and later a reference
  // into the vector, and adding or removing records while they run could leave these pointing at
  // the wrong place.
  for (size_t i = 0; i < fetchedAds.size(); ++i) startSequence(GetTextureForAds(i));
  adsFetched = true;
  for (size_t i = 0; i < iconsPlacements.size() && i < fetchedAds.size(); ++i)
    setShown(iconsPlacements[i], true);
  if (fetchedAds.empty()) HideAdsPanel();
}

Sequence ServerIconAD::GetTextureForAds(size_t index) {
  auto request = http().get(fetchedAds[index].image_link, HttpClient::kImageBodyLimit);
  co_await waitFor(request);
  // Taken after the wait; nothing below suspends, so the reference is not held across frames.
  IconAd& ad = fetchedAds[index];
  // A failed download is not tried again: the record stays on the list with `ready` false.
  if (!request->succeeded()) {
    logWarning("cross-promotion icon of record " + std::to_string(ad.id) + " failed (" +
               request->summary() + ")");
    co_return;
  }
  std::string reason;
  std::optional<DecodedImage> image = decodeImage(request->body(), kIconLimits, &reason);
  if (!image) {
    logWarning("cross-promotion icon of record " + std::to_string(ad.id) + " refused: " + reason);
    co_return;
  }
  ad.spriteRunTime = spriteFromImage(*image);
  ad.myTexture = ad.spriteRunTime.texture;
  // Set last, so a ready record has its sprite and texture.
  ad.ready = true;
}

void ServerIconAD::onFrame() {
  Input* input = world().findService<Input>();
  if (!input || !input->backPressed()) return;
  // The interval runs from the last press that switched scenes, as an ignored press does not move
  // lastEscape. After a switch at 5.0 s, a press at 5.6 s is ignored and one at 6.1 s switches
  // again.
  if (static_cast<float>(Time::real) - lastEscape <= kBackKeyInterval) return;
  lastEscape = static_cast<float>(Time::real);
  SwitchScene();
}

void ServerIconAD::SwitchScene() {
  // The menu leads to the garage; every other scene leads back to the menu.
  world().loadScene(world().sceneIndex() == kMenuScene ? kGarageScene : kMenuScene);
}

void ServerIconAD::ShowAdsPanel() {
  setShown(AdsPanel, true);
}

void ServerIconAD::HideAdsPanel() {
  setShown(AdsPanel, false);
}

void ServerIconAD::MoreGamesClicked() {
  click();
  // With no records, either because none were kept or because the list has not come yet, the panel
  // stays closed and the button stays visible for another try.
  if (fetchedAds.empty()) {
    HideAdsPanel();
    return;
  }
  ShowAdsPanel();
  // The button is hidden while the panel is up; CancelMoreGames brings it back.
  setShown(moreGamesButton, false);
}

void ServerIconAD::CancelMoreGames() {
  click();
  HideAdsPanel();
  setShown(moreGamesButton, true);
}

void ServerIconAD::ShowAdIcon(int index) {
  // An index without a record, or a record whose icon is not ready, leaves the current image as it
  // is.
  if (index < 0 || static_cast<size_t>(index) >= fetchedAds.size()) return;
  const IconAd& ad = fetchedAds[index];
  if (!ad.ready) return;
  auto* image = object().get<Image>();
  if (!image) {
    logWarning("ServerIconAD.ShowAdIcon: " + object().name() + " has no image to show it on");
    return;
  }
  // The image is its own tap area: off while it changes, then on at the sprite's size.
  image->raycastTarget = false;
  image->sprite = ad.spriteRunTime.texture;
  image->uv = ad.spriteRunTime.uv();
  if (auto* rect = object().get<LayoutRect>())
    rect->layout.size = {ad.spriteRunTime.rect.width, ad.spriteRunTime.rect.height};
  image->raycastTarget = true;
}

void ServerIconAD::inspect(Inspector& in) {
  in.field("fetchedAds", fetchedAds);
  in.field("adsFetched", adsFetched);
  in.field("waitTime", waitTime);
  in.field("fetchURL", fetchURL);
  in.field("AdsPanel", AdsPanel);
  in.field("iconsPlacements", iconsPlacements);
  in.field("lastEscape", lastEscape);
  in.field("moreGamesButton", moreGamesButton);
  in.field("retryDelay", retryDelay);
}

}  // namespace dv::game
