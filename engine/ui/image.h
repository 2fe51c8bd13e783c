#pragma once

#include <memory>
#include <optional>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"

namespace dv {

class Texture;

// How a partly filled image shows: from the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

// A UI image: a sprite texture or an icon tinted by the colour, or the flat colour alone, with
// rounded corners and a fill amount that is always kept within 0..1.
class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;
  // A code-drawn icon instead of the sprite.
  std::optional<Icon> icon;
  // The part of the sprite (or of the icon, within 0..1) shown, v from the top.
  Rect uv{0, 0, 1, 1};
  FillMethod fillMethod = FillMethod::Horizontal;
  float cornerRadius = 0;  // reference pixels

  float fill() const { return fill_; }
  void setFill(float amount);

  void draw(const UiDraw& draw) override;
  // Console fields: fill (0..1, writes are clamped), enabled.
  void inspect(Inspector& in) override;

 private:
  float fill_ = 1;
};

}  // namespace dv
