/*
 * Answers ad requests from a rotation of built-in games and keeps the on-screen views in step with
 * the result. initialize(), load() and createBanner() only record what is wanted; frame() has to
 * run regularly, since it sends the answers that have come due, refreshes the banners and grants
 * the video reward, all through sdk().report(). The full-screen ad lives in screen_, banners and
 * MRecs in views_, and placeViews() turns both into canvas objects after a change. Those objects
 * call back through drawView(), tap() and viewGone().
 */
#include "engine/ads/house_ads_network.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ad_layout.h"
#include "engine/ads/house_games.h"
#include "engine/ads/mediation_sdk.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace dv {

using Outcome = MediationSdk::Outcome;
using Slot = HouseAdView::Slot;

namespace {

const AdReward kHouseReward{"reward", 1};
// Time comparisons allow for the rounding of sums of frame durations.
constexpr double kEps = 1e-9;

// Without the tolerance, a deadline equal to a sum of frame times could be missed by a rounding
// error and slip to the next frame.
bool reached(double when) {
  return Time::real + kEps >= when;
}

// A layout that puts an element of the canvas at a rect given in screen pixels.
Layout layoutAt(const Rect& pixels) {
  float s = Canvas::scaleFor(Screen::width, Screen::height);
  Layout l;
  l.anchorMin = l.anchorMax = l.pivot = {0, 0};
  // Screen rects count y downwards, while this layout is anchored at the bottom, so the offset is
  // taken from the rect's lower edge. With a height of 1920, a scale of 2 and a rect at y 1700
  // that is 120 high, yMax is 1820 and the position is 50 units up.
  l.position = {pixels.x / s, (Screen::height - pixels.yMax()) / s};
  l.size = {pixels.width / s, pixels.height / s};
  return l;
}

}  // namespace

HouseAdsNetwork::HouseAdsNetwork(World& world) : world_(world) {}

// The views are detached before their canvas is destroyed, so that their onDestroyed() finds no
// network and does not call back into this object while it is going away.
HouseAdsNetwork::~HouseAdsNetwork() {
  for (auto*& v : slots_)
    if (v) std::exchange(v, nullptr)->detach();
  if (canvas_ && !canvas_->destroyed()) canvas_->destroy();
}

bool HouseAdsNetwork::filling() const {
  return fill_ && platform().reachable();
}

AdError HouseAdsNetwork::noFill() const {
  // Meant for when filling() is false. Fill switched off takes precedence over an unreachable
  // network when both apply.
  if (!fill_) return {AdError::NoFill, "no fill"};
  return {AdError::NoNetwork, "the network cannot be reached"};
}

const HouseGame* HouseAdsNetwork::nextGame() {
  auto games = houseGames();
  // One counter serves loads and views alike, so consecutive fills differ whoever asked. With five
  // games, a counter of 7 picks index 2.
  return &games[rotation_++ % games.size()];
}

void HouseAdsNetwork::initialize(const std::string&) {
  initPending_ = true;
}

void HouseAdsNetwork::load(const AdInfo& ad) {
  // Whether the request fills is decided when frame() answers it, not here.
  loads_.push_back({ad, Time::real + kLatency});
}

void HouseAdsNetwork::show(const AdInfo& ad) {
  const HouseGame* game = findHouseGame(ad.creative);
  // Both refusals come before any state changes, so a running ad is left as it is.
  if (!game || screen_) {
    sdk().report(Outcome::DisplayFailed, ad,
                 {AdError::AlreadyShowing, game ? "another ad is on screen" : "unknown creative"});
    return;
  }
  screen_ = OnScreen{ad, game, Time::real, Time::real + kVideoSeconds};
  sdk().report(Outcome::Displayed, ad);
  placeViews();
}

void HouseAdsNetwork::createBanner(const AdInfo& ad, ScreenAnchor anchor) {
  // A view that exists already is only moved and keeps its game and fetch time. A new one starts
  // hidden, but still fetches its first game after the latency, because frame() also serves hidden
  // views that have none.
  if (View* v = findView(ad.format, ad.adUnitId)) {
    v->anchor = anchor;
  } else {
    views_.push_back({ad, anchor, false, nullptr, Time::real + kLatency});
  }
  placeViews();
}

void HouseAdsNetwork::setBannerVisible(const AdInfo& ad, bool visible) {
  // The fetch time is left alone. A view hidden with its refresh due at 40 and shown again at 60
  // therefore changes its game in the next frame.
  if (View* v = findView(ad.format, ad.adUnitId)) v->visible = visible;
  placeViews();
}

HouseAdsNetwork::View* HouseAdsNetwork::findView(AdFormat format, const std::string& adUnitId) {
  for (auto& v : views_)
    if (v.ad.format == format && v.ad.adUnitId == adUnitId) return &v;
  return nullptr;
}

const HouseAdsNetwork::View* HouseAdsNetwork::shownView(AdFormat format) const {
  for (const auto& v : views_)
    if (v.ad.format == format && v.visible && v.game) return &v;
  return nullptr;
}

void HouseAdsNetwork::fetchView(View& v) {
  if (!filling()) {
    // The retry time is set before the report and also applies to a view that still shows an older
    // game, so the next attempt comes 10 seconds later in either case.
    v.nextFetch = Time::real + kViewRetry;
    // A view keeps the game it shows when a refresh goes unanswered.
    if (!v.game) sdk().report(Outcome::LoadFailed, v.ad, noFill());
    return;
  }
  v.game = nextGame();
  v.ad.creative = std::string(v.game->id);
  v.nextFetch = Time::real + kViewRefresh;
  sdk().report(Outcome::Loaded, v.ad);
}

void HouseAdsNetwork::frame() {
  if (initPending_) {
    initPending_ = false;
    sdk().report(Outcome::Initialized);
  }
  // Answers go out in the order the requests came.
  auto due = std::stable_partition(loads_.begin(), loads_.end(),
                                   [](const Pending& p) { return !reached(p.due); });
  // The partition leaves waiting requests in front and due ones behind, each group in its original
  // order. The due ones are moved out before anything is reported, because a listener calling
  // load() appends to loads_, which would upset a loop running over it.
  std::vector<Pending> answered(std::make_move_iterator(due),
                                std::make_move_iterator(loads_.end()));
  loads_.erase(due, loads_.end());
  for (auto& p : answered) {
    if (!filling()) {
      sdk().report(Outcome::LoadFailed, p.ad, noFill());
      continue;
    }
    p.ad.creative = std::string(nextGame()->id);
    sdk().report(Outcome::Loaded, p.ad);
  }
  for (auto& v : views_)
    // A hidden view that has a game keeps it until it is shown again.
    if (reached(v.nextFetch) && (v.visible || !v.game)) fetchView(v);
  // A video shown at 10 pays out in the first frame that reaches 25; the rewarded flag keeps later
  // frames from paying again.
  if (screen_ && screen_->ad.format == AdFormat::Rewarded && !screen_->rewarded &&
      reached(screen_->videoEnds))
    grant();
  placeViews();
}

void HouseAdsNetwork::grant() {
  // Set before the report, so that a listener calling finishVideo() from it does not grant a
  // second reward.
  screen_->rewarded = true;
  sdk().report(Outcome::RewardReceived, screen_->ad, {}, kHouseReward);
}

FullscreenLayout::Kind HouseAdsNetwork::layoutKind() const {
  // Reads screen_ unchecked, so callers test it first. A rewarded ad changes from the video to the
  // card layout as soon as its reward is granted.
  if (screen_->ad.format == AdFormat::AppOpen) return FullscreenLayout::Kind::AppOpen;
  if (screen_->ad.format == AdFormat::Rewarded && !screen_->rewarded)
    return FullscreenLayout::Kind::Video;
  return FullscreenLayout::Kind::Card;
}

std::optional<AdFormat> HouseAdsNetwork::fullscreen() const {
  if (!screen_) return std::nullopt;
  return screen_->ad.format;
}

std::optional<FullscreenLayout> HouseAdsNetwork::fullscreenLayout() const {
  if (!screen_) return std::nullopt;
  return dv::fullscreenLayout(layoutKind(), Screen::width, Screen::height);
}

bool HouseAdsNetwork::closeUsable() const {
  if (!screen_) return false;
  // The player opened an expanded MRec themselves and may leave it at once.
  if (screen_->ad.format == AdFormat::MRec) return true;
  return reached(screen_->shownAt + kCloseDelay);
}

void HouseAdsNetwork::close() {
  // The ad is copied because the report needs it after the reset. Clearing screen_ first lets a
  // listener show the next ad from within the report.
  AdInfo ad = screen_->ad;
  screen_.reset();
  sdk().report(ad.format == AdFormat::MRec ? Outcome::Collapsed : Outcome::Hidden, ad);
  placeViews();
}

bool HouseAdsNetwork::closeFullscreen() {
  if (!screen_) return false;
  close();
  return true;
}

bool HouseAdsNetwork::finishVideo() {
  if (!screen_ || screen_->ad.format != AdFormat::Rewarded) return false;
  // The end is pulled forward to now but never pushed back, which brings the countdown in
  // drawView() to zero.
  screen_->videoEnds = std::min(screen_->videoEnds, Time::real);
  if (!screen_->rewarded) grant();
  return true;
}

float HouseAdsNetwork::videoProgress() const {
  if (!screen_ || screen_->ad.format != AdFormat::Rewarded) return 0;
  // Tested before the division: finishVideo() may have moved the end onto the start. Otherwise a
  // video shown at 10 and ending at 25 gives 0.4 at time 16.
  if (screen_->rewarded) return 1;
  double t = (Time::real - screen_->shownAt) / (screen_->videoEnds - screen_->shownAt);
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void HouseAdsNetwork::click(const AdInfo& ad, const HouseGame& game) {
  sdk().report(Outcome::Clicked, ad);
  platform().openLink(storeAddress_ + std::string(game.packageId));
}

std::optional<Rect> HouseAdsNetwork::viewRect(AdFormat format) const {
  const View* v = shownView(format);
  if (!v) return std::nullopt;
  return anchoredRect(v->anchor, format == AdFormat::MRec ? kMRecUnits : kBannerUnits,
                      Screen::width, Screen::height);
}

bool HouseAdsNetwork::tap(Vec2 point) {
  // Areas are tested from the topmost down, matching the sibling order set in ensureViews(): the
  // full-screen ad, then the MRec, then the banner.
  if (screen_) {
    FullscreenLayout layout = *fullscreenLayout();
    if (layout.close.contains(point)) {
      if (closeUsable()) close();
    } else if (layout.cta.contains(point)) {
      click(screen_->ad, *screen_->game);
    }
    // Every other tap lands on the ad and goes no further.
    return true;
  }
  if (auto r = viewRect(AdFormat::MRec); r && r->contains(point)) {
    const View& v = *shownView(AdFormat::MRec);
    sdk().report(Outcome::Clicked, v.ad);
    // The MRec opens into a full-screen page of its game, whose button leads to the store.
    screen_ = OnScreen{v.ad, v.game, Time::real, Time::real};
    sdk().report(Outcome::Expanded, v.ad);
    placeViews();
    return true;
  }
  if (auto r = viewRect(AdFormat::Banner); r && r->contains(point)) {
    const View& v = *shownView(AdFormat::Banner);
    click(v.ad, *v.game);
    return true;
  }
  return false;
}

void HouseAdsNetwork::ensureViews() {
  if (canvas_) return;
  canvas_ = &world_.createObject("HouseAds");
  canvas_->keepAcrossLoads();
  Canvas& c = canvas_->addBehaviour<Canvas>();
  c.overlay = CanvasOverlay::Ads;
  c.sortOrder = kCanvasOrder;
  // Later siblings cover earlier ones: the MRec covers the banner, a full-screen ad both.
  const char* names[] = {"BannerAd", "MRecAd", "InterstitialAd"};
  // The index is cast to Slot, so the names must stay in the order of that enum; placeViews()
  // relies on the same positions. The objects start inactive until there is an ad to place.
  for (int i = 0; i < 3; ++i) {
    SceneObject& o = world_.createObject(names[i], canvas_);
    o.setActive(false);
    o.addBehaviour<LayoutRect>();
    slots_[i] = &o.addBehaviour<HouseAdView>(*this, static_cast<Slot>(i));
  }
}

void HouseAdsNetwork::placeViews() {
  bool any = screen_ || shownView(AdFormat::Banner) || shownView(AdFormat::MRec);
  // No canvas is made before the first ad needs one. Once it exists, the function carries on even
  // with nothing to show, so that the views get hidden.
  if (!canvas_ && !any) return;
  ensureViews();
  if (!canvas_) return;
  for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
    HouseAdView* view = slots_[f == AdFormat::Banner ? 0 : 1];
    if (!view) continue;
    auto rect = viewRect(f);
    // Recomputed on every call, and frame() calls this each time, so a changed screen size moves
    // the ads in the next frame.
    if (rect) view->object().get<LayoutRect>()->layout = layoutAt(*rect);
    view->object().setActive(rect.has_value());
  }
  if (HouseAdView* view = slots_[2]) {
    if (screen_) {
      switch (screen_->ad.format) {
        case AdFormat::Rewarded:
          view->object().setName("RewardedAd");
          break;
        case AdFormat::AppOpen:
          view->object().setName("AppOpenAd");
          break;
        case AdFormat::MRec:
          view->object().setName("ExpandedMRecAd");
          break;
        default:
          view->object().setName("InterstitialAd");
          break;
      }
      view->object().get<LayoutRect>()->layout = Layout::fill();
    }
    view->object().setActive(screen_.has_value());
  }
}

void HouseAdsNetwork::viewGone(HouseAdView& view) {
  // The views go together (the world is closing, or their canvas went): start afresh.
  for (auto*& v : slots_)
    if (v) std::exchange(v, nullptr)->detach();
  if (canvas_ && !canvas_->destroyed()) canvas_->destroy();
  // Cleared so that the next placeViews() with an ad to show builds a new canvas and views.
  // Detaching first kept the sibling views from calling back in here as the canvas was destroyed.
  canvas_ = nullptr;
}

void HouseAdsNetwork::drawView(Slot slot, Draw2D& draw) {
  if (slot == Slot::Banner || slot == Slot::MRec) {
    AdFormat f = slot == Slot::Banner ? AdFormat::Banner : AdFormat::MRec;
    const View* v = shownView(f);
    if (!v) return;
    Rect r = *viewRect(f);
    if (f == AdFormat::Banner)
      drawBannerAd(draw, r, *v->game);
    else
      drawMRecAd(draw, r, *v->game);
    return;
  }
  if (!screen_) return;
  FullscreenState state;
  double shown = Time::real - screen_->shownAt;
  // Grows from 0 to 1 over the close delay, so 0.75 seconds after showing it is 0.5. An expanded
  // MRec has 1 from the start.
  state.closeReadiness =
      closeUsable() ? 1.0f : static_cast<float>(std::clamp(shown / kCloseDelay, 0.0, 1.0));
  state.videoProgress = videoProgress();
  state.videoEnded = screen_->rewarded;
  // Rounded up, so 14.2 seconds left reads 15. The small subtraction stops 10.0000001 from reading
  // 11.
  state.secondsLeft =
      static_cast<int>(std::ceil(std::max(0.0, screen_->videoEnds - Time::real) - 1e-6));
  state.time = static_cast<float>(shown);
  drawFullscreenAd(draw,
                   dv::fullscreenLayout(layoutKind(), draw.screenWidth(), draw.screenHeight()),
                   *screen_->game, state);
}

}  // namespace dv
