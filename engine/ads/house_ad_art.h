#pragma once

#include "engine/ads/ad_types.h"
#include "engine/math/rect.h"

namespace dv {

class Draw2D;
struct HouseGame;

// A thumb's share of the screen's short side, for the close control: its tap area is at least
// kCloseTapShare of it each way (44 px on a 412 px tall phone, what phone platforms ask for) and
// its drawn mark at least kCloseMarkShare (24 px there).
constexpr float kCloseTapShare = 0.11f;
constexpr float kCloseMarkShare = 0.06f;

// Where the parts of a full-screen house ad stand, in screen pixels. The close rect is where a
// tap closes the ad: around the drawn close button (closeMark), or the continue bar of an
// app-open ad (the bar is its own mark); the call-to-action leads to the store.
struct FullscreenLayout {
  enum class Kind { Card, Video, AppOpen };
  Kind kind = Kind::Card;
  Rect screen, card, art, icon, title, tagline, rating, publisher, cta, close, closeMark, progress;
};

// A card for interstitials, an expanded MRec and a rewarded video's end card; the video
// itself while it plays; the app-open page with its continue bar.
FullscreenLayout fullscreenLayout(FullscreenLayout::Kind kind, int screenWidth, int screenHeight);

// What changes from frame to frame on a full-screen ad.
struct FullscreenState {
  float closeReadiness = 1;  // 0..1 of the wait before the close works
  float videoProgress = 0;   // rewarded: 0..1
  bool videoEnded = false;   // rewarded: the reward is granted
  int secondsLeft = 0;       // rewarded: until the reward
  float time = 0;            // seconds on screen, for the motion of the video
};

void drawBannerAd(Draw2D& draw, const Rect& rect, const HouseGame& game);
void drawMRecAd(Draw2D& draw, const Rect& rect, const HouseGame& game);
void drawFullscreenAd(Draw2D& draw, const FullscreenLayout& layout, const HouseGame& game,
                      const FullscreenState& state);

}  // namespace dv
