#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"

namespace dv {

// Which overlay a canvas is drawn in: the interface, or over everything else with the ads.
enum class CanvasOverlay { Interface, Ads };

// A screen canvas: the root of a UI tree. Layouts below it are written in reference pixels of
// a 1920x1080 screen; the canvas scales them by the geometric mean of the width and height
// ratios, so a layout reads alike on a phone, a tablet and a monitor. Canvases draw in sort
// order (lowest first); a later one covers and takes taps before an earlier one.
class Canvas : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;
  // The safe area keeps clear of notches and rounded corners: 4% of the height from each edge,
  // or the screen's safe-area inset where that reaches further.
  static constexpr float kSafeMarginOfHeight = 0.04f;

  int sortOrder = 0;
  CanvasOverlay overlay = CanvasOverlay::Interface;

  // Screen pixels per reference pixel.
  static float scaleFor(int screenWidth, int screenHeight);
  float scale() const;
  // The screen in reference pixels.
  Vec2 size() const;
  // The safe area of the screen in reference pixels, y upwards from the bottom-left.
  static Rect safeRect();

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override { in.field("sortOrder", sortOrder); }
};

}  // namespace dv
