/*
 * Keeps a state record for each ad unit, standing between the game's requests and a replaceable ad
 * network. A request is counted, checked against its unit's state and passed on if it is allowed.
 * The network answers through report(), which changes the unit at once and queues a closure for
 * the matching event. beginFrame() lets the network run and then calls the queued closures, so
 * handlers run from there and not from inside a request.
 */
#include "engine/ads/mediation_sdk.h"

#include "engine/ads/house_ads_network.h"

namespace dv {

MediationSdk::MediationSdk(World& world) {
  setNetwork(std::make_unique<HouseAdsNetwork>(world));
}

MediationSdk::~MediationSdk() = default;

// `network` must not be null, since it is used at once. Units, counts and queued events carry
// over, and an initialize() already made is not repeated to the new network, so replace it before
// initializing.
void MediationSdk::setNetwork(std::unique_ptr<AdNetwork> network) {
  network_ = std::move(network);
  network_->attach(*this);
}

void MediationSdk::count(std::string_view request) {
  auto it = counts_.find(request);
  // The map's std::less<> lets find() take the string_view directly; a std::string is built only
  // the first time a name is counted.
  if (it == counts_.end()) it = counts_.emplace(std::string(request), 0).first;
  ++it->second;
}

void MediationSdk::count(AdFormat format, std::string_view request) {
  std::string name(formatName(format));
  name += '.';
  name += request;
  count(name);
}

int MediationSdk::requestCount(std::string_view request) const {
  auto it = counts_.find(request);
  return it == counts_.end() ? 0 : it->second;
}

// Adds a default unit when the key is new. Map entries do not move, so the reference survives
// later insertions.
MediationSdk::Unit& MediationSdk::unit(AdFormat format, const std::string& adUnitId) {
  return units_[Key{format, adUnitId}];
}

// Unlike unit(), adds nothing, so asking about an unknown id leaves no entry behind.
const MediationSdk::Unit* MediationSdk::findUnit(AdFormat format,
                                                 const std::string& adUnitId) const {
  auto it = units_.find(Key{format, adUnitId});
  return it == units_.end() ? nullptr : &it->second;
}

AdInfo MediationSdk::info(AdFormat format, const std::string& adUnitId) const {
  AdInfo ad;
  ad.format = format;
  ad.adUnitId = adUnitId;
  ad.network = std::string(network_->name());
  return ad;
}

void MediationSdk::setSdkKey(std::string key) {
  count("sdkkey");
  sdkKey_ = std::move(key);
}

void MediationSdk::initialize() {
  count("init");
  // Repeated calls are still counted, but the network is told once.
  if (initStarted_) return;
  initStarted_ = true;
  network_->initialize(sdkKey_);
}

void MediationSdk::createView(AdFormat format, const std::string& adUnitId, ScreenAnchor anchor) {
  count(format, "create");
  Unit& u = unit(format, adUnitId);
  u.created = true;
  u.anchor = anchor;
  // Set before the network is called: a report made from inside createBanner() would otherwise be
  // overwritten with Loading.
  u.loadState = AdState::Loading;
  network_->createBanner(info(format, adUnitId), anchor);
}

void MediationSdk::setVisible(AdFormat format, const std::string& adUnitId, bool visible) {
  count(format, visible ? "show" : "hide");
  unit(format, adUnitId).visible = visible;
  network_->setBannerVisible(info(format, adUnitId), visible);
}

void MediationSdk::createBanner(const std::string& adUnitId, ScreenAnchor anchor) {
  createView(AdFormat::Banner, adUnitId, anchor);
}
void MediationSdk::showBanner(const std::string& adUnitId) {
  setVisible(AdFormat::Banner, adUnitId, true);
}
void MediationSdk::hideBanner(const std::string& adUnitId) {
  setVisible(AdFormat::Banner, adUnitId, false);
}
void MediationSdk::createMRec(const std::string& adUnitId, ScreenAnchor anchor) {
  createView(AdFormat::MRec, adUnitId, anchor);
}
void MediationSdk::showMRec(const std::string& adUnitId) {
  setVisible(AdFormat::MRec, adUnitId, true);
}
void MediationSdk::hideMRec(const std::string& adUnitId) {
  setVisible(AdFormat::MRec, adUnitId, false);
}

// An on-screen ad does not block this, because `showing` is kept apart from `loadState`. After a
// failed load the state is None again and a new request goes through.
void MediationSdk::load(AdFormat format, const std::string& adUnitId) {
  count(format, "load");
  Unit& u = unit(format, adUnitId);
  // One ad per unit is fetched or held at a time; asking again changes nothing.
  if (u.loadState != AdState::None) return;
  u.loadState = AdState::Loading;
  network_->load(info(format, adUnitId));
}

bool MediationSdk::isReady(AdFormat format, const std::string& adUnitId) {
  count(format, "ready");
  const Unit* u = findUnit(format, adUnitId);
  return u && u->loadState == AdState::Ready;
}

// Both refusals go straight to queueEvent() rather than report(), whose DisplayFailed would clear
// `showing`. If unit A is on screen and is shown again with nothing loaded, the caller gets
// NotReady while A still counts as showing.
void MediationSdk::show(AdFormat format, const std::string& adUnitId, std::string placement,
                        std::string customData) {
  count(format, "show");
  Unit& u = unit(format, adUnitId);
  // A ready unit passes on the AdInfo the network filled in; otherwise a fresh one identifies the
  // unit in the failure event.
  AdInfo ad = u.loadState == AdState::Ready ? u.ready : info(format, adUnitId);
  ad.placement = std::move(placement);
  if (u.loadState != AdState::Ready) {
    queueEvent(Outcome::DisplayFailed, ad, {AdError::NotReady, "no ad is ready for this unit"}, {});
    return;
  }
  // Looks at every unit, this one included, so one full-screen ad excludes the others whatever
  // their format. Refusing here leaves the unit Ready, and its ad can be shown later.
  for (auto& [key, other] : units_)
    if (other.showing && isFullscreen(key.first)) {
      queueEvent(Outcome::DisplayFailed, ad,
                 {AdError::AlreadyShowing, "another full-screen ad is on screen"}, {});
      return;
    }
  // The loaded ad is used up by showing it; the unit can load the next one meanwhile.
  u.loadState = AdState::None;
  // Must precede the network call, so that a failure reported from inside it clears the flag
  // instead of being overwritten.
  u.showing = true;
  network_->show(ad);
}

AdState MediationSdk::state(AdFormat format, const std::string& adUnitId) const {
  const Unit* u = findUnit(format, adUnitId);
  if (!u) return AdState::None;
  // Showing hides the load state: a unit whose next ad is already Ready still answers Showing
  // until the current one is hidden or fails.
  return u->showing ? AdState::Showing : u->loadState;
}

bool MediationSdk::bannerVisible(AdFormat format, const std::string& adUnitId) const {
  const Unit* u = findUnit(format, adUnitId);
  return u && u->visible;
}

void MediationSdk::applyState(Outcome outcome, const AdInfo& ad) {
  // Handled before the lookup because this outcome concerns no unit and comes with a default
  // AdInfo.
  if (outcome == Outcome::Initialized) {
    initDone_ = true;
    return;
  }
  auto it = units_.find(Key{ad.format, ad.adUnitId});
  // A report for a unit that was never requested changes no state, though report() still queues
  // its event.
  if (it == units_.end()) return;
  Unit& u = it->second;
  switch (outcome) {
    case Outcome::Loaded:
      u.loadState = AdState::Ready;
      u.ready = ad;
      break;
    case Outcome::LoadFailed:
      u.loadState = AdState::None;
      break;
    case Outcome::DisplayFailed:
    case Outcome::Hidden:
      // Only `showing` is cleared. The load state may already belong to the next ad, requested
      // while this one was on screen.
      if (isFullscreen(ad.format)) u.showing = false;
      break;
    default:
      break;
  }
}

void MediationSdk::report(Outcome outcome, const AdInfo& ad, const AdError& error,
                          const AdReward& reward) {
  applyState(outcome, ad);
  queueEvent(outcome, ad, error, reward);
}

void MediationSdk::queueEvent(Outcome outcome, const AdInfo& ad, const AdError& error,
                              const AdReward& reward) {
  using O = Outcome;
  // The arguments are copied into the closure, since the caller's AdInfo and error may be gone by
  // the next frame. The event is held by reference, which works because it is a member of the same
  // object as the queue.
  auto post = [this](auto& event, auto... args) {
    queue_.push_back([&event, args...] { event(args...); });
  };
  if (outcome == O::Initialized) return post(initialized);
  switch (ad.format) {
    case AdFormat::Interstitial:
      switch (outcome) {
        case O::Loaded:
          return post(interstitial.loaded, ad);
        case O::LoadFailed:
          return post(interstitial.loadFailed, ad.adUnitId, error);
        case O::Displayed:
          return post(interstitial.displayed, ad);
        case O::Clicked:
          return post(interstitial.clicked, ad);
        case O::Hidden:
          return post(interstitial.hidden, ad);
        case O::DisplayFailed:
          return post(interstitial.displayFailed, ad, error);
        default:
          // Outcomes without an event in this format, such as RevenuePaid for an interstitial, end
          // here; applyState() has already seen them.
          return;
      }
    case AdFormat::Rewarded:
      switch (outcome) {
        case O::Loaded:
          return post(rewarded.loaded, ad);
        case O::LoadFailed:
          return post(rewarded.loadFailed, ad.adUnitId, error);
        case O::Displayed:
          return post(rewarded.displayed, ad);
        case O::Clicked:
          return post(rewarded.clicked, ad);
        case O::RevenuePaid:
          return post(rewarded.revenuePaid, ad);
        case O::Hidden:
          return post(rewarded.hidden, ad);
        case O::DisplayFailed:
          return post(rewarded.displayFailed, ad, error);
        case O::RewardReceived:
          return post(rewarded.rewardReceived, ad, reward);
        default:
          return;
      }
    case AdFormat::MRec:
      switch (outcome) {
        case O::Loaded:
          return post(mrec.loaded, ad);
        case O::LoadFailed:
          return post(mrec.loadFailed, ad.adUnitId, error);
        case O::Clicked:
          return post(mrec.clicked, ad);
        case O::RevenuePaid:
          return post(mrec.revenuePaid, ad);
        case O::Expanded:
          return post(mrec.expanded, ad);
        case O::Collapsed:
          return post(mrec.collapsed, ad);
        default:
          return;
      }
    case AdFormat::Banner:
    case AdFormat::AppOpen:
      return;
  }
}

// Events are grouped by signature because a braced list needs one pointer type; those with other
// arguments are removed singly. An event added to the class has to be added here too.
void MediationSdk::unsubscribe(const void* owner) {
  initialized.remove(owner);
  auto& i = interstitial;
  for (auto* e : {&i.loaded, &i.displayed, &i.clicked, &i.hidden}) e->remove(owner);
  i.loadFailed.remove(owner);
  i.displayFailed.remove(owner);
  auto& r = rewarded;
  for (auto* e : {&r.loaded, &r.displayed, &r.clicked, &r.revenuePaid, &r.hidden}) e->remove(owner);
  r.loadFailed.remove(owner);
  r.displayFailed.remove(owner);
  r.rewardReceived.remove(owner);
  auto& m = mrec;
  for (auto* e : {&m.loaded, &m.clicked, &m.revenuePaid, &m.expanded, &m.collapsed})
    e->remove(owner);
  m.loadFailed.remove(owner);
}

void MediationSdk::beginFrame() {
  // Runs first, so whatever the network reports during its frame is handed out in this same step.
  network_->frame();
  // Only what was reported before this step: a handler that requests again sees the
  // outcome of that request in a later frame, never in the same loop.
  auto events = std::move(queue_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before handlers
  // can add to it.
  queue_.clear();
  for (auto& e : events) e();
}

}  // namespace dv
