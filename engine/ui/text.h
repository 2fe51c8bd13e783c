#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace dv {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A UI text in DejaVu Sans: UTF-8, lines broken at '\n' and (when wrap is on) at spaces to fit
// the rectangle, aligned in it. Glyphs are rasterised at the exact screen size for crisp edges.
// Not a raycast target unless set.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string s) : Text() { text = std::move(s); }

  std::string text;
  float fontSize = 40;  // reference pixels (the em)
  bool bold = false;
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;
  float lineSpacing = 1;
  // An outline keeps light text legible over the 3D view; 0 draws none. Reference pixels.
  float outlineWidth = 0;
  Color outlineColor{0.08f, 0.08f, 0.1f, 0.85f};

  void draw(const UiDraw& draw) override;
  // The box its lines span when laid out in `rect` (screen pixels) at a canvas scale and an
  // element scale, as drawn: wider than `rect` when a word does not fit.
  Rect inkRect(const Rect& rect, float canvasScale, float elementScale = 1) const;
  // Console field: text.
  void inspect(Inspector& in) override { in.field("text", text); }
};

}  // namespace dv
