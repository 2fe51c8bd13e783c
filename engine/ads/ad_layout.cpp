#include "engine/ads/ad_layout.h"

#include <algorithm>

#include "engine/render/screen.h"

namespace dv {

float adUnitPixels(int screenWidth, int screenHeight) {
  // A 640x360-unit phone screen fitted inside this one: on a phone it is the short side that
  // decides, on a squarer tablet the long side, so an ad covers no more of a tablet.
  float shortSide = std::min(screenWidth, screenHeight);
  float longSide = std::max(screenWidth, screenHeight);
  return std::min(shortSide / 360.0f, longSide / 640.0f);
}

Rect anchoredRect(ScreenAnchor anchor, Vec2 sizeUnits, int screenWidth, int screenHeight) {
  float unit = adUnitPixels(screenWidth, screenHeight);
  float w = sizeUnits.x * unit, h = sizeUnits.y * unit;
  // Out of the screen's safe-area insets (a notch, the system's bars) too.
  float margin = kAdEdgeUnits * unit;
  const Screen::Insets& in = Screen::safeArea;
  float left = std::max(margin, in.left), right = screenWidth - w - std::max(margin, in.right);
  float top = std::max(margin, in.top), bottom = screenHeight - h - std::max(margin, in.bottom);
  float midX = (left + right) * 0.5f, midY = (top + bottom) * 0.5f;
  switch (anchor) {
    case ScreenAnchor::TopLeft:
      return {left, top, w, h};
    case ScreenAnchor::TopCentre:
      return {midX, top, w, h};
    case ScreenAnchor::TopRight:
      return {right, top, w, h};
    case ScreenAnchor::Centred:
      return {midX, midY, w, h};
    case ScreenAnchor::CentreLeft:
      return {left, midY, w, h};
    case ScreenAnchor::CentreRight:
      return {right, midY, w, h};
    case ScreenAnchor::BottomLeft:
      return {left, bottom, w, h};
    case ScreenAnchor::BottomCentre:
      return {midX, bottom, w, h};
    case ScreenAnchor::BottomRight:
      return {right, bottom, w, h};
  }
  return {midX, midY, w, h};
}

}  // namespace dv
