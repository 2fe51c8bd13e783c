#pragma once

#include "engine/ads/ad_types.h"
#include "engine/math/rect.h"

namespace dv {

class Draw2D;
struct HouseGame;

// Where the parts of a full-screen house ad stand, in screen pixels. The close rect is the
// close button (the continue bar of an app-open ad); the call-to-action leads to the store.
struct FullscreenLayout {
  enum class Kind { Card, Video, AppOpen };
  Kind kind = Kind::Card;
  Rect screen, card, art, icon, title, tagline, rating, publisher, cta, close, progress;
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
