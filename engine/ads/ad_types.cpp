/*
 * Gives ad formats and states their fixed lower-case names and tells full-screen formats from
 * banner and MRec views.
 */
#include "engine/ads/ad_types.h"

namespace dv {

std::string_view formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::MRec:
      return "mrec";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appopen";
  }
  // Reached only by a value outside the enum, such as a bad cast; the names are string literals,
  // so the views stay valid.
  return "banner";
}

std::string_view stateName(AdState state) {
  switch (state) {
    case AdState::None:
      return "none";
    case AdState::Loading:
      return "loading";
    case AdState::Ready:
      return "ready";
    case AdState::Showing:
      return "showing";
  }
  return "none";
}

bool isFullscreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
         format == AdFormat::AppOpen;
}

}  // namespace dv
