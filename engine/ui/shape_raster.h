#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/vec.h"

namespace dv {

// A signed distance to a shape's edge in a unit square (negative inside; y downwards).
using ShapeDistance = std::function<float(Vec2)>;

namespace shape {
ShapeDistance circle(Vec2 centre, float radius);
ShapeDistance ring(Vec2 centre, float radius, float thickness);
// A ring's part from angle a0 to a1 (degrees, clockwise on screen from the +x axis), round ends.
ShapeDistance arc(Vec2 centre, float radius, float thickness, float a0, float a1);
ShapeDistance box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
// A box turned by `degrees` clockwise about its centre.
ShapeDistance turnedBox(Vec2 centre, Vec2 halfSize, float degrees);
ShapeDistance segment(Vec2 a, Vec2 b, float halfWidth);
// A simple polygon, its corners rounded by `rounding`.
ShapeDistance polygon(std::vector<Vec2> points, float rounding = 0);
ShapeDistance ellipse(Vec2 centre, Vec2 radii, float degrees);
}  // namespace shape

// Paints shapes into a square RGBA image: white-to-grey shades with antialiased coverage.
class ShapeRaster {
 public:
  explicit ShapeRaster(int size);
  // Paints the shape over what is there, in a grey shade (1 white).
  void fill(const ShapeDistance& d, float shade = 1);
  // Clears what the shape covers.
  void cut(const ShapeDistance& d);
  int size() const { return size_; }
  // Rows from the top, straight alpha.
  std::vector<uint8_t> rgba() const;
  float coverageAt(int x, int y) const { return alpha_[y * size_ + x]; }

 private:
  template <class F>
  void each(const ShapeDistance& d, F&& paint);
  int size_;
  std::vector<float> shade_, alpha_;
};

}  // namespace dv
