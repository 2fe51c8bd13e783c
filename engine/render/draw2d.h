#pragma once

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace dv {

class Texture;

// One screen-space quad: pixels, origin at the top-left of the screen.
struct Quad2D {
  Rect rect;
  Color color;                       // multiplies the texture
  std::shared_ptr<Texture> texture;  // none: a flat colour
  Rect uv{0, 0, 1, 1};               // texture coordinates, v from the top
  float cornerRadius = 0;            // rounded corners, pixels
  float rotationDegrees = 0;         // about the rect's centre, clockwise on screen
  // Which part of the quad shows, 0..1: a fill amount along fillAxis (0 horizontal from the
  // left, 1 vertical from the bottom, 2 radial clockwise from the top).
  float fill = 1;
  int fillAxis = 0;
  // Alpha-only texture (a glyph atlas): the texture's red channel is the coverage.
  bool alphaTexture = false;
};

// Something drawn over the 3D view each rendered frame, lowest order first.
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual int overlayOrder() const = 0;
  virtual void drawOverlay(class Draw2D& draw) = 0;
};

// Fixed overlay orders.
constexpr int kOverlayCanvases = 0;   // the UI canvases
constexpr int kOverlayGuiPass = 100;  // behaviours' onGuiPass
constexpr int kOverlayAds = 200;      // advertisements cover every UI
constexpr int kOverlayStats = 300;    // the frame statistics

// The screen-space quad batch of the current frame, drawn in submission order.
class Draw2D {
 public:
  virtual ~Draw2D() = default;
  virtual void quad(const Quad2D& q) = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
};

}  // namespace dv
