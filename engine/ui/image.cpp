/*
 * Builds one quad from the image's rectangle, tint, fill and picture, and gives the console access
 * to the fill and the enabled state. draw() passes fill_ on unchecked, relying on setFill() to
 * keep it in range.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw2d.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/ui_draw.h"

namespace dv {

void Image::setFill(float amount) {
  // clamp alone would let a NaN through, as comparisons with it are false.
  fill_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(const UiDraw& d) {
  Quad2D q;
  q.rect = d.place(d.rect);
  if (q.rect.width <= 0 || q.rect.height <= 0 || fill_ <= 0) return;
  q.color = d.tinted(color);
  if (q.color.a <= 0) return;
  if (icon) {
    // The uv picks a part of the icon, inside its cell of the atlas (at its size now).
    GlyphAtlas& atlas = glyphAtlas();
    q.texture = atlas.texture();
    Rect cell = atlas.iconUv(*icon);
    // A uv of {0.5, 0, 0.5, 1} picks the right half of the icon's cell.
    q.uv = {cell.x + uv.x * cell.width, cell.y + uv.y * cell.height, uv.width * cell.width,
            uv.height * cell.height};
  } else {
    q.texture = sprite;
    q.uv = uv;
  }
  q.cornerRadius = cornerRadius * d.canvasScale * d.lookScale;
  q.fill = fill_;
  q.fillAxis = static_cast<int>(fillMethod);
  d.out->quad(q);
}

void Image::inspect(Inspector& in) {
  in.computed(
      "fill", [this] { return Value::number(fill_); },
      [this](const Value& v) {
        double x;
        // An unreadable value is refused and leaves the fill as it was.
        if (!valueToNumber(v, x)) return false;
        setFill(static_cast<float>(x));
        return true;
      });
  in.computed(
      "enabled", [this] { return Value::boolean(enabled()); },
      [this](const Value& v) {
        bool on;
        if (!valueToBool(v, on)) return false;
        setEnabled(on);
        return true;
      });
}

}  // namespace dv
