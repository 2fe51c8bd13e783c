#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/shape_raster.h"

namespace dv {

class Texture;

// Paints flat-coloured shapes with antialiased edges into an RGBA picture, for the art the
// front end draws by code (the studio's logo, the menu's landscape). Shapes are placed in
// units of the picture's width: x runs 0..1 and y 0..height/width, downwards.
class Painter {
 public:
  Painter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Height over width: the largest y of the picture.
  float bottom() const { return static_cast<float>(height_) / width_; }

  // Covers what the shape covers with the colour (its alpha blends over what is there).
  void fill(const ShapeDistance& shape, Color color);
  // Top to bottom between y0 and y1, held beyond them; over the whole picture.
  void verticalGradient(float y0, Color top, float y1, Color bottom);

  // Straight alpha, rows from the top.
  std::vector<uint8_t> rgba() const;
  std::shared_ptr<Texture> texture() const;

 private:
  int width_, height_;
  std::vector<Color> pixels_;
};

namespace shape {
// The part of `a` inside `b`.
ShapeDistance intersect(ShapeDistance a, ShapeDistance b);
}  // namespace shape

}  // namespace dv
