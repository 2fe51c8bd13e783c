/*
 * Puts shared rules and counters between the game and the backend. A link passes the scheme,
 * character and host checks before it is recorded, and only then may it reach the backend.
 * Reachability comes from the override first, then from a briefly cached probe. The other calls
 * pass straight on when a backend is set.
 */
#include "engine/platform/platform.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/platform_backend.h"

namespace dv {

namespace {

// How long a probe of the system's reachability stands (the loading screen asks every frame).
constexpr auto kProbeLifetime = std::chrono::seconds(1);
constexpr size_t kLoggedUrlLength = 160;

// A URL as it may appear in the log: cut short, control characters replaced.
std::string loggable(const std::string& url) {
  std::string out;
  for (char c : url.substr(0, kLoggedUrlLength))
    out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
  if (url.size() > kLoggedUrlLength) out += "...";
  return out;
}

// Why a link must not open, or empty when it may.
std::string refusal(const std::string& url, const std::string& scheme,
                    const std::string& storeScheme) {
  if (scheme.empty()) return "no scheme";
  bool web = scheme == "https" || scheme == "http";
  // The scheme is known to be non-empty here, so an unset store scheme matches nothing.
  if (!web && scheme != storeScheme) return "scheme \"" + scheme + "\" is not allowed";
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ')
      return "control or space characters";
  if (web) {
    size_t hostStart = scheme.size() + 3;
    if (url.compare(scheme.size(), 3, "://") != 0 || hostStart >= url.size() ||
        url[hostStart] == '/')
      return "no host";
  }
  return {};
}

}  // namespace

Platform& platform() {
  static Platform instance;
  return instance;
}

std::string urlScheme(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    // A slash before the colon, as in "page/a:b", means that the colon ends no scheme.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(c));
  }
  return scheme;
}

void Platform::setBackend(PlatformBackend* backend, bool opensLinks) {
  backend_ = backend;
  opensLinks_ = opensLinks;
  // The cached answer belongs to the previous backend, so the next query must probe again.
  probed_.reset();
}

NetworkReach Platform::networkReach() {
  // The override wins even without a backend, and leaves the cached probe as it was.
  if (netOverride_) return *netOverride_;
  if (!backend_) return NetworkReach::None;
  auto now = std::chrono::steady_clock::now();
  if (!probed_ || now - probedAt_ >= kProbeLifetime) {
    probed_ = backend_->networkReach();
    probedAt_ = now;
  }
  return *probed_;
}

bool Platform::openLink(const std::string& url) {
  std::string why = refusal(url, urlScheme(url), storeScheme_);
  if (!why.empty()) {
    logWarning("link refused (" + why + "): " + loggable(url));
    return false;
  }
  // From here the result is true whatever the backend does: it says that the link was accepted,
  // not that it opened.
  ++linksOpened_;
  lastLink_ = url;
  if (backend_ && opensLinks_) backend_->openLink(url);
  return true;
}

void Platform::setStoreScheme(std::string scheme) {
  // urlScheme gives lower case, and refusal compares exactly, so "Market" must be stored as
  // "market" to match.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  storeScheme_ = std::move(scheme);
}

bool Platform::storagePersistent() const {
  return !backend_ || backend_->storagePersistent();
}

void Platform::vibrate() {
  ++vibrations_;
  if (backend_) backend_->vibrate();
}

void Platform::keepScreenAwake(bool awake) {
  if (backend_) backend_->keepScreenAwake(awake);
}

void Platform::watchTilt(bool on) {
  if (on == tiltWatched_) return;
  tiltWatched_ = on;
  if (backend_) backend_->watchTilt(on);
}

void Platform::quit() {
  logInfo("quit requested");
  if (quitHandler_) quitHandler_();
}

}  // namespace dv
