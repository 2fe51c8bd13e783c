/*
 * Stands in for a real network by storing what the SDK asks and answering only when a test calls
 * an outcome method. Loads wait in `pending_`, created banners and MRecs stay in `views_`, and the
 * current full-screen ad sits in `onScreen_`. Each outcome method picks its ad from one of these
 * and passes it to the SDK's report(), so the game's handlers run at the SDK's next beginFrame().
 */
#include "engine/ads/scripted_ad_network.h"

#include <algorithm>

#include "engine/core/time.h"

namespace dv {

using Outcome = MediationSdk::Outcome;

void ScriptedAdNetwork::record(Request::Kind kind, const AdInfo& ad) {
  requests_.push_back({kind, ad, Time::game, Time::real});
}

void ScriptedAdNetwork::initialize(const std::string& sdkKey) {
  sdkKey_ = sdkKey;
  record(Request::Kind::Initialize, {});
}

void ScriptedAdNetwork::load(const AdInfo& ad) {
  record(Request::Kind::Load, ad);
  pending_.push_back(ad);
}

void ScriptedAdNetwork::show(const AdInfo& ad) {
  record(Request::Kind::Show, ad);
  onScreen_ = ad;
}

// The ad goes into both lists: creating a view also starts a load, which fillLoad() or failLoad()
// ends, while the entry in `views_` stays for later clicks and revenue.
void ScriptedAdNetwork::createBanner(const AdInfo& ad, ScreenAnchor anchor) {
  record(Request::Kind::CreateBanner, ad);
  views_.push_back(ad);
  pending_.push_back(ad);
}

void ScriptedAdNetwork::setBannerVisible(const AdInfo& ad, bool visible) {
  record(visible ? Request::Kind::ShowBanner : Request::Kind::HideBanner, ad);
}

std::vector<ScriptedAdNetwork::Request> ScriptedAdNetwork::requests(Request::Kind kind) const {
  std::vector<Request> out;
  for (const auto& r : requests_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

std::vector<ScriptedAdNetwork::Request> ScriptedAdNetwork::requests(Request::Kind kind,
                                                                    AdFormat format) const {
  std::vector<Request> out;
  for (const auto& r : requests_)
    if (r.kind == kind && r.ad.format == format) out.push_back(r);
  return out;
}

int ScriptedAdNetwork::pendingLoads(AdFormat format) const {
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(),
                                        [format](const AdInfo& a) { return a.format == format; }));
}

// Takes the first match and leaves the rest in order. With interstitial A, rewarded B and
// interstitial C pending, asking for an interstitial returns A and leaves B, C.
std::optional<AdInfo> ScriptedAdNetwork::takeLoad(AdFormat format) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [format](const AdInfo& a) { return a.format == format; });
  if (it == pending_.end()) return std::nullopt;
  // Copied out first, because erasing destroys the element.
  AdInfo ad = *it;
  pending_.erase(it);
  return ad;
}

// Finds the earliest created view of the format, loaded or not. The pointer is good only until the
// next createBanner(), which may reallocate `views_`.
const AdInfo* ScriptedAdNetwork::view(AdFormat format) const {
  for (const auto& v : views_)
    if (v.format == format) return &v;
  return nullptr;
}

// Needs a recorded initialize(), but does not use it up: a second call reports again.
bool ScriptedAdNetwork::finishInitialization() {
  if (requests(Request::Kind::Initialize).empty()) return false;
  sdk().report(Outcome::Initialized);
  return true;
}

bool ScriptedAdNetwork::fillLoad(AdFormat format, std::string creative) {
  auto ad = takeLoad(format);
  if (!ad) return false;
  ad->creative = std::move(creative);
  sdk().report(Outcome::Loaded, *ad);
  return true;
}

bool ScriptedAdNetwork::failLoad(AdFormat format, AdError error) {
  auto ad = takeLoad(format);
  if (!ad) return false;
  sdk().report(Outcome::LoadFailed, *ad, error);
  return true;
}

bool ScriptedAdNetwork::display() {
  if (!onScreen_) return false;
  sdk().report(Outcome::Displayed, *onScreen_);
  return true;
}

bool ScriptedAdNetwork::failDisplay(AdError error) {
  if (!onScreen_) return false;
  sdk().report(Outcome::DisplayFailed, *onScreen_, error);
  // Cleared after the report, which is given a reference to this ad. Handlers run in a later step,
  // so they already find the screen empty.
  onScreen_.reset();
  return true;
}

bool ScriptedAdNetwork::click() {
  if (!onScreen_) return false;
  sdk().report(Outcome::Clicked, *onScreen_);
  return true;
}

bool ScriptedAdNetwork::payRevenue(double dollars) {
  if (!onScreen_) return false;
  // The revenue goes on a copy, so later reports about the same ad do not carry it.
  AdInfo ad = *onScreen_;
  ad.revenue = dollars;
  sdk().report(Outcome::RevenuePaid, ad);
  return true;
}

bool ScriptedAdNetwork::grantReward(AdReward reward) {
  if (!onScreen_ || onScreen_->format != AdFormat::Rewarded) return false;
  sdk().report(Outcome::RewardReceived, *onScreen_, {}, reward);
  return true;
}

// The Hidden report also clears the unit's `showing` flag in the SDK, which lets another
// full-screen ad be shown.
bool ScriptedAdNetwork::close() {
  if (!onScreen_) return false;
  sdk().report(Outcome::Hidden, *onScreen_);
  onScreen_.reset();
  return true;
}

bool ScriptedAdNetwork::clickView(AdFormat format) {
  const AdInfo* v = view(format);
  if (!v) return false;
  sdk().report(Outcome::Clicked, *v);
  return true;
}

bool ScriptedAdNetwork::payViewRevenue(AdFormat format, double dollars) {
  const AdInfo* v = view(format);
  if (!v) return false;
  AdInfo ad = *v;
  ad.revenue = dollars;
  sdk().report(Outcome::RevenuePaid, ad);
  return true;
}

// Fixed to MRecs, the one format for which the SDK has expanded and collapsed events.
bool ScriptedAdNetwork::expand() {
  const AdInfo* v = view(AdFormat::MRec);
  if (!v) return false;
  sdk().report(Outcome::Expanded, *v);
  return true;
}

bool ScriptedAdNetwork::collapse() {
  const AdInfo* v = view(AdFormat::MRec);
  if (!v) return false;
  sdk().report(Outcome::Collapsed, *v);
  return true;
}

}  // namespace dv
