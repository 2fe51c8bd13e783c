#include "game/monetisation/server_icon_ad.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "engine/net/url.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "game/core/scene_actions.h"
#include "game/core/settings.h"
#include "game/monetisation/icon_limits.h"
#include "game/monetisation/icon_list.h"

namespace dv::game {

namespace {

constexpr int32_t kLongestOfflineWait = 10;
// Seconds of real time between two back presses that switch scenes.
constexpr float kBackKeyInterval = 1;
constexpr int kMenuScene = 1;
constexpr int kGarageScene = 2;
static_assert(kIconFileLimit == HttpClient::kImageBodyLimit);

// Holds one of a few places (downloads, the decoder) for as long as a sequence is in scope.
class Taken {
 public:
  explicit Taken(int& count) : count_(count) { ++count_; }
  ~Taken() { --count_; }
  Taken(const Taken&) = delete;
  Taken& operator=(const Taken&) = delete;

 private:
  int& count_;
};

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
  if (serverAdInstance == this) serverAdInstance = nullptr;
}

Sequence ServerIconAD::GetRequest(std::string uri) {
  for (;;) {
    if (!platform().reachable()) {
      co_await waitGame(waitTime);
      if (waitTime < kLongestOfflineWait) ++waitTime;
      continue;
    }
    auto request = http().get(uri, HttpClient::kListBodyLimit);
    co_await waitFor(request);
    if (!request->succeeded()) {
      logWarning("cross-promotion list failed (" + request->summary() + "); asking again in " +
                 std::to_string(static_cast<int>(retryDelay)) + " s");
      co_await waitGame(retryDelay);
      retryDelay = std::min(retryDelay * 2, kLongestRetrySeconds);
      continue;
    }
    IconList list = readIconList(request->body(), settings().packageIdentifier,
                                 iconsPlacements.size() + kSpareRecords);
    logLine(list.refusedAny() ? LogLevel::Warning : LogLevel::Info, list.summary());
    keepListed(std::move(list.records));
    co_return;
  }
}

void ServerIconAD::keepListed(std::vector<IconAd> records) {
  fetchedAds = std::move(records);
  std::vector<std::string> links;
  for (const IconAd& ad : fetchedAds)
    if (std::find(links.begin(), links.end(), ad.image_link) == links.end())
      links.push_back(ad.image_link);
  for (std::string& link : links) startSequence(GetTextureForAds(std::move(link)));
  adsFetched = true;
  for (size_t i = 0; i < iconsPlacements.size() && i < fetchedAds.size(); ++i)
    setShown(iconsPlacements[i], true);
  if (fetchedAds.empty()) HideAdsPanel();
}

Sequence ServerIconAD::GetTextureForAds(std::string link) {
  if (iconDownloads_ >= kMostIconDownloads)
    co_await waitUntil([this] { return iconDownloads_ < kMostIconDownloads; });
  std::shared_ptr<HttpRequest> request;
  {
    Taken download(iconDownloads_);
    // A link relative to the list names a file beside it.
    request = http().get(resolveLink(fetchURL, link), HttpClient::kImageBodyLimit);
    co_await waitFor(request);
  }
  if (!request->succeeded()) {
    markIconFailed(link, "failed (" + request->summary() + ")");
    co_return;
  }

  if (decoders_ > 0) co_await waitUntil([this] { return decoders_ == 0; });
  Taken decoding(decoders_);
  ImageLimits limits = kIconLimits;
  limits.maxPixelBytes = kIconPixelBudget - iconPixelBytes_;
  ImageDecoder decoder(request->body(), limits);
  request.reset();
  while (!decoder.step(kIconBytesDecodedPerFrame)) co_await nextFrame();
  std::optional<DecodedImage> image = decoder.take();
  if (!image) {
    markIconFailed(link, "refused: " + decoder.why());
    co_return;
  }
  iconPixelBytes_ += image->rgba.size();
  Sprite sprite = spriteFromImage(*image);
  for (IconAd& ad : fetchedAds)
    if (ad.image_link == link) {
      ad.spriteRunTime = sprite;
      ad.myTexture = sprite.texture;
      ad.ready = true;
    }
}

void ServerIconAD::markIconFailed(const std::string& link, const std::string& why) {
  bool logged = false;
  for (IconAd& ad : fetchedAds)
    if (ad.image_link == link) {
      if (!logged)
        logWarning("cross-promotion icon of record " + std::to_string(ad.id) + " " + why);
      logged = true;
      ad.iconFailed = true;
    }
}

const IconAd* ServerIconAD::adForPlace(int place, bool* settled) const {
  int came = 0;
  const IconAd* shown = nullptr;
  bool known = adsFetched;
  for (const IconAd& ad : fetchedAds) {
    if (!ad.ready && !ad.iconFailed) {
      known = false;
      break;
    }
    if (ad.ready && came++ == place) {
      shown = &ad;
      break;
    }
  }
  if (settled) *settled = known;
  return shown;
}

void ServerIconAD::onFrame() {
  Input* input = world().findService<Input>();
  if (!input || !input->backPressed()) return;
  if (static_cast<float>(Time::real) - lastEscape <= kBackKeyInterval) return;
  lastEscape = static_cast<float>(Time::real);
  SwitchScene();
}

void ServerIconAD::SwitchScene() {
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
  if (fetchedAds.empty()) {
    HideAdsPanel();
    return;
  }
  ShowAdsPanel();
  setShown(moreGamesButton, false);
}

void ServerIconAD::CancelMoreGames() {
  click();
  HideAdsPanel();
  setShown(moreGamesButton, true);
}

void ServerIconAD::ShowAdIcon(int index) {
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
