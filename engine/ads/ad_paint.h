#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/draw2d.h"

namespace dv {

// The few shapes the house ads are drawn from, on the frame's quad batch.
struct AdPaint {
  Draw2D& draw;

  void rect(const Rect& r, const Color& c, float radius = 0, float rotationDegrees = 0) const;
  void circle(Vec2 centre, float radius, const Color& c) const;
  // A ring that fills clockwise from the top: 0 shows nothing, 1 the whole ring.
  void ring(Vec2 centre, float radius, float thickness, float fill, const Color& c,
            const Color& hole) const;
  // The lower part of a rounded rect `area`, from `top` down, keeping its rounded corners.
  void band(const Rect& area, float top, const Color& c, float radius) const;

  enum class Align { Left, Centre, Right };
  // One line of DejaVu Sans, vertically centred in the box, cut to its width; returns the
  // width drawn. Nothing is drawn when the font cannot be had.
  float text(std::string_view s, const Rect& box, float pixelSize, const Color& c, bool bold,
             Align align = Align::Left) const;
  // Text broken at spaces into lines that fit the box's width, from its top.
  void paragraph(std::string_view s, const Rect& box, float pixelSize, const Color& c,
                 bool bold) const;
  float textWidth(std::string_view s, float pixelSize, bool bold) const;
};

}  // namespace dv
