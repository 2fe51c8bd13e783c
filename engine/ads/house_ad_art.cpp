/*
 * Lays out and paints the house ads: banner, MRec and the three full-screen kinds.
 * fullscreenLayout turns a kind and a screen size into pixel rects, and drawFullscreenAd later
 * paints from those rects and the FullscreenState of the moment, so the two must branch on the
 * kind alike. Nothing is remembered between calls. Sizes are written in ad units and multiplied by
 * a scale `u`, taken from the screen for full-screen ads and from the ad's own rect for the two
 * smaller views. Later shapes cover earlier ones, so the order of the paint calls matters.
 */
#include "engine/ads/house_ad_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ads/ad_layout.h"
#include "engine/ads/ad_paint.h"
#include "engine/ads/house_games.h"
#include "engine/ads/house_scene_art.h"
#include "engine/ui/ui_style.h"

namespace dv {

namespace {

const Color kBackdrop = Color::hex(0x10151C, 0.94f);
const Color kPanel = Color::hex(0x26303D);
const Color kPanelRaised = Color::hex(0x323E4D);
const Color kShadow = Color::hex(0x07090C, 0.45f);
const Color kText = ui_style::kLightText;
const Color kTextDim = Color::hex(0xA9B1BA);
const Color kGo = ui_style::kConfirm;
const Color kCoin = ui_style::kCoins;
const Color kInk = ui_style::kDarkText;

using Align = AdPaint::Align;

Rect inset(const Rect& r, float d) {
  return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d};
}

// The little "AD" mark every ad carries.
void adMark(const AdPaint& p, Vec2 at, float u) {
  Rect r{at.x, at.y, 22 * u, 13 * u};
  p.rect(r, kCoin, 3 * u);
  p.text("AD", r, 9 * u, kInk, true, Align::Centre);
}

// The shadow is the same rect 4% lower, painted first so that just its lower edge shows. The
// picture is the game's scene held at time 0.
void appIcon(const AdPaint& p, const Rect& r, const HouseGame& game) {
  float radius = r.width * 0.22f;
  p.rect({r.x, r.y + r.height * 0.04f, r.width, r.height}, kShadow, radius);
  drawGameScene(p, r, radius, game, 0);
}

// The first pill, 8% lower in a scaled green, shows as a rim under the bright one.
void cta(const AdPaint& p, const Rect& r, std::string_view label, float px) {
  float radius = r.height * 0.5f;
  p.rect({r.x, r.y + r.height * 0.08f, r.width, r.height}, kGo * 0.6f, radius);
  p.rect(r, kGo, radius);
  p.text(label, r, px, kInk, true, Align::Centre);
}

// Five stars as the rating; text so that the glyphs keep their shape at every size.
void stars(const AdPaint& p, const Rect& r, float rating, float px) {
  char number[8];
  std::snprintf(number, sizeof number, "%.1f", rating);
  // Rounds to whole stars while the number keeps its decimal: 4.4 lights four stars, 4.5 lights
  // five. The loop is fixed at five, so a rating out of range still gives five stars.
  int full = static_cast<int>(std::lround(rating));
  std::string lit, dim;
  for (int i = 0; i < 5; ++i) (i < full ? lit : dim) += "\u2605";
  // text returns the width it drew, which places the dim stars, and then the number, right after
  // the lit ones.
  float w = p.text(lit, r, px, kCoin, false);
  w += p.text(dim, {r.x + w, r.y, r.width - w, r.height}, px, kTextDim * 0.6f, false);
  p.text(std::string("  ") + number, {r.x + w, r.y, r.width - w, r.height}, px, kTextDim, true);
}

// Below a readiness of 1 the ring shows how much of the wait has passed; the cross appears from 1
// on.
void closeButton(const AdPaint& p, const Rect& r, float readiness) {
  Vec2 c = r.center();
  float radius = r.width * 0.5f;
  p.circle(c, radius, Color::hex(0x0B0F14, 0.75f));
  if (readiness < 1) {
    p.ring(c, radius * 0.86f, radius * 0.14f, readiness, kTextDim, Color::hex(0x0B0F14));
    return;
  }
  // At least 2 pixels thick so that the cross stays visible on small screens: a radius of 10 would
  // give 1.6.
  float len = radius * 0.95f, thick = std::max(2.0f, radius * 0.16f);
  for (float rot : {45.0f, -45.0f})
    p.rect({c.x - len * 0.5f, c.y - thick * 0.5f, len, thick}, kText, thick * 0.5f, rot);
}

// `u` must be the scale the layout was made with, or the text sizes no longer suit their rects.
void card(const AdPaint& p, const FullscreenLayout& l, const HouseGame& game, float u,
          std::string_view ctaLabel) {
  p.rect({l.card.x, l.card.y + 5 * u, l.card.width, l.card.height}, kShadow, 12 * u);
  p.rect(l.card, kPanel, 12 * u);
  drawGameScene(p, l.art, 9 * u, game, 0);
  adMark(p, {l.art.x + 8 * u, l.art.y + 8 * u}, u);
  appIcon(p, l.icon, game);
  p.text(game.title, l.title, 22 * u, kText, true);
  p.paragraph(game.tagline, l.tagline, 13 * u, kTextDim, false);
  stars(p, l.rating, game.rating, 12 * u);
  p.text("Meadowlark Games \u00B7 Free", l.publisher, 11 * u, kTextDim * 0.8f, false);
  cta(p, l.cta, ctaLabel, 17 * u);
}

// The round close button, `size` units across unless that is under a thumb's share of the
// screen, its top-right corner at `corner`; and its tap area about it.
void placeClose(FullscreenLayout& l, Vec2 corner, float size) {
  const float shortSide = std::min(l.screen.width, l.screen.height);
  const float mark = std::max(size, kCloseMarkShare * shortSide);
  l.closeMark = {corner.x - mark, corner.y, mark, mark};
  // The tap area shares the mark's centre, so it can reach past the corner. With the corner at
  // (1000, 20), a 40 pixel mark spans x 960 to 1000, and a 60 pixel tap area 950 to 1010.
  const float tap = std::max(mark, kCloseTapShare * shortSide);
  const Vec2 c = l.closeMark.center();
  l.close = {c.x - tap * 0.5f, c.y - tap * 0.5f, tap, tap};
}

}  // namespace

// A Video layout leaves rating and publisher unset, and the other kinds leave progress unset.
FullscreenLayout fullscreenLayout(FullscreenLayout::Kind kind, int screenWidth, int screenHeight) {
  using Kind = FullscreenLayout::Kind;
  float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  float u = adUnitPixels(screenWidth, screenHeight);
  FullscreenLayout l;
  l.kind = kind;
  l.screen = {0, 0, W, H};
  float margin = 18 * u;
  if (kind == Kind::Video) {
    l.art = l.screen;
    l.progress = {0, H - 5 * u, W, 5 * u};
    placeClose(l, {W - margin, margin}, 28 * u);
    l.card = {margin, margin, 118 * u, 26 * u};  // the countdown pill
    l.icon = {margin, H - 5 * u - margin - 44 * u, 44 * u, 44 * u};
    l.title = {l.icon.xMax() + 10 * u, l.icon.y, W * 0.5f, 24 * u};
    l.tagline = {l.title.x, l.title.yMax(), W * 0.5f, 20 * u};
    l.cta = {W - margin - 120 * u, l.icon.y + 2 * u, 120 * u, 40 * u};
    return l;
  }
  // Zero except for AppOpen, whose continue bar sits under the card and serves as its close
  // control.
  float barHeight = kind == Kind::AppOpen ? std::max(44 * u, kCloseTapShare * std::min(W, H)) : 0;
  float gap = kind == Kind::AppOpen ? 10 * u : 0;
  // Side by side on a landscape screen, the picture above the details on a portrait one.
  bool wide = W >= H;
  float cw = std::min(W - 2 * margin, wide ? 600 * u : 340 * u);
  float ch = std::min(H - 2 * margin - barHeight - gap, wide ? 310 * u : 540 * u);
  // Card, gap and bar are centred as one block. On 640x360 without a bar, u is 1 and the card is
  // 600x310 at (20, 25).
  l.card = {(W - cw) * 0.5f, (H - ch - barHeight - gap) * 0.5f, cw, ch};
  float pad = 8 * u;
  Rect info;
  if (wide) {
    l.art = {l.card.x + pad, l.card.y + pad, cw * 0.58f, ch - 2 * pad};
    info = {l.art.xMax() + 18 * u, l.card.y + 20 * u, l.card.xMax() - l.art.xMax() - 36 * u,
            ch - 40 * u};
  } else {
    l.art = {l.card.x + pad, l.card.y + pad, cw - 2 * pad, (cw - 2 * pad) * 0.66f};
    info = {l.card.x + 18 * u, l.art.yMax() + 14 * u, cw - 36 * u,
            l.card.yMax() - l.art.yMax() - 32 * u};
  }
  // The details stack under the icon down to the publisher's line, clear of the button: on a
  // short card the icon gives way.
  const float details = (12 + 28 + 4 + 36 + 8 + 18 + 6 + 16) * u, button = 44 * u, spare = 6 * u;
  // The icon gets what the fixed rows leave. An info height of 270 units leaves 270 - 128 - 44 - 6
  // = 92, capped at 64; a height of 230 leaves 52.
  float iconSize =
      std::clamp(info.height - details - button - spare, 0.0f, std::min(64 * u, info.width * 0.4f));
  // The heights and gaps from here to the publisher's line are the terms summed in `details`;
  // change both together.
  l.icon = {info.x, info.y, iconSize, iconSize};
  l.title = {info.x, l.icon.yMax() + 12 * u, info.width, 28 * u};
  l.tagline = {info.x, l.title.yMax() + 4 * u, info.width, 36 * u};
  l.rating = {info.x, l.tagline.yMax() + 8 * u, info.width, 18 * u};
  l.publisher = {info.x, l.rating.yMax() + 6 * u, info.width, 16 * u};
  // Measured up from the foot of the info area, so spare height falls between the publisher's line
  // and the button.
  l.cta = {info.x, info.yMax() - button, info.width, button};
  if (kind == Kind::AppOpen) {
    l.close = {l.card.x, l.card.yMax() + gap, cw, barHeight};
    l.closeMark = l.close;
  } else {
    placeClose(l, {l.card.xMax() - 8 * u, l.card.y + 8 * u}, 26 * u);
  }
  return l;
}

void drawBannerAd(Draw2D& draw, const Rect& r, const HouseGame& game) {
  AdPaint p{draw};
  // A banner is 50 units high whatever its width; extra width goes to the text. At 320 units the
  // text gets 242 - 52 - 6 = 184.
  float u = r.height / 50;
  p.rect(r, kPanel, 6 * u);
  p.rect({r.x, r.y, r.width, 2 * u}, game.accent, 1 * u);
  Rect icon{r.x + 6 * u, r.y + 6 * u, 38 * u, 38 * u};
  appIcon(p, icon, game);
  Rect button{r.xMax() - 8 * u - 70 * u, r.y + 11 * u, 70 * u, 28 * u};
  cta(p, button, "PLAY", 13 * u);
  float textX = icon.xMax() + 8 * u, textW = button.x - textX - 6 * u;
  p.text(game.title, {textX, r.y + 7 * u, textW, 19 * u}, 15 * u, kText, true);
  p.text(game.tagline, {textX, r.y + 26 * u, textW, 16 * u}, 10 * u, kTextDim, false);
  // Painted last because it overlaps the icon's top-left corner.
  adMark(p, {r.x + 2 * u, r.y + 2 * u}, u * 0.8f);
}

void drawMRecAd(Draw2D& draw, const Rect& r, const HouseGame& game) {
  AdPaint p{draw};
  // The unit comes from the width, while the button is placed up from the foot. At 300x250 the
  // icon ends at 196 and the button starts at 202, so a flatter rect would make them overlap.
  float u = r.width / 300;
  p.rect({r.x, r.y + 3 * u, r.width, r.height}, kShadow, 10 * u);
  p.rect(r, kPanel, 10 * u);
  Rect art{r.x + 6 * u, r.y + 6 * u, r.width - 12 * u, 138 * u};
  drawGameScene(p, art, 7 * u, game, 0);
  adMark(p, {art.x + 6 * u, art.y + 6 * u}, u);
  Rect icon{r.x + 12 * u, art.yMax() + 10 * u, 42 * u, 42 * u};
  appIcon(p, icon, game);
  float textX = icon.xMax() + 10 * u, textW = r.xMax() - 12 * u - textX;
  p.text(game.title, {textX, icon.y + 1 * u, textW, 22 * u}, 17 * u, kText, true);
  stars(p, {textX, icon.y + 24 * u, textW, 16 * u}, game.rating, 11 * u);
  cta(p, {r.x + 12 * u, r.yMax() - 12 * u - 36 * u, r.width - 24 * u, 36 * u}, "PLAY FREE", 15 * u);
}

void drawFullscreenAd(Draw2D& draw, const FullscreenLayout& l, const HouseGame& game,
                      const FullscreenState& state) {
  using Kind = FullscreenLayout::Kind;
  AdPaint p{draw};
  // Recovers the layout's own scale, since l.screen holds the size it was made from.
  float u = adUnitPixels(static_cast<int>(l.screen.width), static_cast<int>(l.screen.height));
  if (l.kind == Kind::Video) {
    drawGameScene(p, l.art, 0, game, state.time);
    // A darker foot so that the caption reads over the picture.
    for (int i = 0; i < 4; ++i) {
      // Four stacked strips darken towards the foot: the first starts 96 units up at 0.12 opacity,
      // the last 24 units up at 0.48.
      float h = 24 * u;
      p.rect({0, l.screen.yMax() - (4 - i) * h, l.screen.width, h},
             Color::hex(0x0B0F14, 0.12f + 0.12f * i));
    }
    // In a Video layout `card` is the small countdown pill, not a panel.
    p.rect(l.card, Color::hex(0x0B0F14, 0.7f), l.card.height * 0.5f);
    char left[40];
    std::snprintf(left, sizeof left, "Reward in %d s", state.secondsLeft);
    p.text(left, inset(l.card, 4 * u), 12 * u, kText, true, Align::Centre);
    appIcon(p, l.icon, game);
    p.text(game.title, l.title, 18 * u, kText, true);
    p.text(game.tagline, l.tagline, 12 * u, kTextDim, false);
    cta(p, l.cta, "PLAY FREE", 15 * u);
    p.rect(l.progress, Color::hex(0x0B0F14, 0.8f));
    // videoProgress is a share of the width: 0.25 fills a quarter of the strip.
    p.rect({l.progress.x, l.progress.y, l.progress.width * state.videoProgress, l.progress.height},
           kCoin);
    closeButton(p, l.closeMark, state.closeReadiness);
    return;
  }
  p.rect(l.screen, kBackdrop);
  card(p, l, game, u, "PLAY FREE");
  // The pill lies over the picture, 12 units above its foot, so it is painted after the card.
  if (state.videoEnded) {
    Rect pill{l.art.center().x - 70 * u, l.art.yMax() - 40 * u, 140 * u, 28 * u};
    p.rect(pill, kGo, pill.height * 0.5f);
    p.text("\u2713 Reward earned", pill, 13 * u, kInk, true, Align::Centre);
  }
  if (l.kind == Kind::AppOpen) {
    bool ready = state.closeReadiness >= 1;
    p.rect(l.close, ready ? kPanelRaised : kPanel, l.close.height * 0.5f);
    // The raised colour grows from the left over the plain bar, and the label goes on top of both.
    if (!ready)
      p.rect({l.close.x, l.close.y, l.close.width * state.closeReadiness, l.close.height},
             kPanelRaised, l.close.height * 0.5f);
    p.text("Continue to the game  \u203A", l.close, 15 * u, ready ? kText : kTextDim, true,
           Align::Centre);
    return;
  }
  closeButton(p, l.closeMark, state.closeReadiness);
}

}  // namespace dv
