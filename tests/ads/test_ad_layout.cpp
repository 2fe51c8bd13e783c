#include <gtest/gtest.h>

#include <cmath>

#include "engine/ads/ad_layout.h"
#include "engine/ads/house_ad_art.h"
#include "engine/ads/house_games.h"
#include "engine/ads/house_scene_art.h"
#include "engine/render/screen.h"

namespace dv {
namespace {

TEST(AdLayout, ViewsStandAtTheirAnchorsAMarginInFromTheEdgeInScreenIndependentUnits) {
  // 1280x720: a unit is 2 pixels, so a banner is 640x100, an MRec 600x500 and the margin 12.
  struct Case {
    ScreenAnchor anchor;
    Rect banner;
  } cases[] = {
      {ScreenAnchor::TopLeft, {12, 12, 640, 100}},
      {ScreenAnchor::TopCentre, {320, 12, 640, 100}},
      {ScreenAnchor::TopRight, {628, 12, 640, 100}},
      {ScreenAnchor::Centred, {320, 310, 640, 100}},
      {ScreenAnchor::CentreLeft, {12, 310, 640, 100}},
      {ScreenAnchor::CentreRight, {628, 310, 640, 100}},
      {ScreenAnchor::BottomLeft, {12, 608, 640, 100}},
      {ScreenAnchor::BottomCentre, {320, 608, 640, 100}},
      {ScreenAnchor::BottomRight, {628, 608, 640, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_EQ(anchoredRect(c.anchor, kBannerUnits, 1280, 720), c.banner);
  }
  EXPECT_EQ(anchoredRect(ScreenAnchor::CentreLeft, kMRecUnits, 1280, 720), Rect(12, 110, 600, 500));
  // A portrait phone measures by its width: the banner spans most of it.
  EXPECT_EQ(anchoredRect(ScreenAnchor::BottomCentre, kBannerUnits, 1080, 2340),
            Rect(60, 2340 - 150 - 18, 960, 150));
  // A 4:3 tablet measures by its long side (1.6 pixels a unit, not 768/360): the MRec leaves
  // more than half the width to what stands beside it.
  EXPECT_FLOAT_EQ(adUnitPixels(1024, 768), 1.6f);
  EXPECT_EQ(anchoredRect(ScreenAnchor::CentreLeft, kMRecUnits, 1024, 768),
            Rect(9.6f, 184, 480, 400));
  EXPECT_FLOAT_EQ(adUnitPixels(2400, 1080), 3.0f);
}

// A notch at the left and the system's bar at the bottom push the views in that far, where they
// reach further than the margin; centred views centre between the insets.
TEST(AdLayout, ViewsKeepOutOfTheScreensSafeAreaInsets) {
  Screen::safeArea = {94, 0, 30, 40};
  struct Case {
    ScreenAnchor anchor;
    Rect banner;
  } cases[] = {
      {ScreenAnchor::TopLeft, {94, 12, 640, 100}},
      {ScreenAnchor::TopRight, {1280 - 30 - 640, 12, 640, 100}},
      {ScreenAnchor::BottomLeft, {94, 720 - 40 - 100, 640, 100}},
      {ScreenAnchor::Centred,
       {(94 + 1280 - 30 - 640) / 2.0f, (12 + 720 - 40 - 100) / 2.0f, 640, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_EQ(anchoredRect(c.anchor, kBannerUnits, 1280, 720), c.banner);
  }
  Screen::safeArea = {};
}

TEST(FullscreenLayout, TheDetailsStandAboveTheButtonInsideTheCardAtEverySize) {
  using Kind = FullscreenLayout::Kind;
  const struct { int w, h; } sizes[] = {{1280, 720}, {2340, 1080}, {2048, 1536}, {1080, 2340}};
  for (Kind kind : {Kind::Card, Kind::AppOpen}) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) +
                   (kind == Kind::AppOpen ? " app-open" : " card"));
      FullscreenLayout l = fullscreenLayout(kind, size.w, size.h);
      for (const Rect& r : {l.icon, l.title, l.tagline, l.rating, l.publisher}) {
        EXPECT_LE(r.yMax(), l.cta.y) << r.y;
        EXPECT_GE(r.x, l.card.x);
        EXPECT_LE(r.xMax(), l.card.xMax());
      }
      EXPECT_LE(l.cta.yMax(), l.card.yMax());
      EXPECT_GT(l.icon.height, 0);
    }
  }
}

TEST(FullscreenLayout, TheCloseControlIsThumbSizedInEveryFormatAtEverySize) {
  using Kind = FullscreenLayout::Kind;
  const struct { int w, h; } sizes[] = {{915, 412}, {1280, 720}, {2048, 1536}, {412, 915}};
  for (Kind kind : {Kind::Card, Kind::Video, Kind::AppOpen}) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " kind " +
                   std::to_string(static_cast<int>(kind)));
      FullscreenLayout l = fullscreenLayout(kind, size.w, size.h);
      const float shortSide = std::min(size.w, size.h);
      EXPECT_GE(std::min(l.close.width, l.close.height), 0.10f * shortSide);
      EXPECT_GE(std::min(l.closeMark.width, l.closeMark.height), 0.055f * shortSide);
      // The mark sits in its tap area, which stays on the screen and off the store button.
      EXPECT_LE(l.close.x, l.closeMark.x + 0.01f);
      EXPECT_LE(l.close.y, l.closeMark.y + 0.01f);
      EXPECT_GE(l.close.xMax(), l.closeMark.xMax() - 0.01f);
      EXPECT_GE(l.close.yMax(), l.closeMark.yMax() - 0.01f);
      EXPECT_GE(l.close.x, 0);
      EXPECT_GE(l.close.y, 0);
      EXPECT_LE(l.close.xMax(), size.w);
      EXPECT_LE(l.close.yMax(), size.h);
      EXPECT_FALSE(l.close.overlaps(l.cta));
    }
  }
}

void expectNear(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 0.05f);
  EXPECT_NEAR(a.y, b.y, 0.05f);
  EXPECT_NEAR(a.width, b.width, 0.05f);
  EXPECT_NEAR(a.height, b.height, 0.05f);
}

TEST(FullscreenLayout, TheCardsCloseButtonOnAPhoneAndOnAMonitor) {
  using Kind = FullscreenLayout::Kind;
  // A 915x412 phone (1.1444 pixels a unit): a 29.8 px button, tapped anywhere in 45.3 px.
  FullscreenLayout phone = fullscreenLayout(Kind::Card, 915, 412);
  expectNear(phone.closeMark, {761.92f, 37.77f, 29.76f, 29.76f});
  expectNear(phone.close, {754.14f, 29.98f, 45.32f, 45.32f});
  // 1280x720 (2 pixels a unit): a 52 px button, tapped anywhere in 79.2 px.
  FullscreenLayout monitor = fullscreenLayout(Kind::Card, 1280, 720);
  expectNear(monitor.closeMark, {1172, 66, 52, 52});
  expectNear(monitor.close, {1158.4f, 52.4f, 79.2f, 79.2f});
}

// Records the quads drawn.
struct Recorder : Draw2D {
  std::vector<Quad2D> quads;
  void quad(const Quad2D& q) override { quads.push_back(q); }
  int screenWidth() const override { return 1280; }
  int screenHeight() const override { return 720; }
};

// The screen box a quad covers once rotated about its centre.
Rect covered(const Quad2D& q) {
  float a = q.rotationDegrees * 3.14159265f / 180;
  float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  float w = q.rect.width * c + q.rect.height * s, h = q.rect.width * s + q.rect.height * c;
  Vec2 m = q.rect.center();
  return {m.x - w / 2, m.y - h / 2, w, h};
}

TEST(HouseSceneArt, EveryGameStaysInsideItsFrameAtEverySize) {
  // Nothing clips a quad, so the art must keep to its rounded frame by itself: an icon, an
  // MRec picture, a card picture and a full-screen video.
  const Rect frames[] = {
      {10, 10, 76, 76}, {20, 30, 576, 276}, {40, 40, 680, 600}, {0, 0, 1280, 720}};
  for (const auto& game : houseGames()) {
    for (const Rect& frame : frames) {
      for (float time : {0.0f, 7.3f, 15.0f}) {
        SCOPED_TRACE(std::string(game.title) + " at " + std::to_string(frame.width) +
                     " t=" + std::to_string(time));
        Recorder rec;
        drawGameScene(AdPaint{rec}, frame, frame.height * 0.1f, game, time);
        ASSERT_FALSE(rec.quads.empty());
        EXPECT_EQ(rec.quads[0].rect, frame);
        for (size_t i = 0; i < rec.quads.size(); ++i) {
          Rect r = covered(rec.quads[i]);
          EXPECT_GE(r.x, frame.x - 1) << "quad " << i;
          EXPECT_GE(r.y, frame.y - 1) << "quad " << i;
          EXPECT_LE(r.xMax(), frame.xMax() + 1) << "quad " << i;
          EXPECT_LE(r.yMax(), frame.yMax() + 1) << "quad " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dv
