#pragma once

#include <cstdint>

#include "engine/render/shader.h"

namespace dv {

// Draws a picture (a single-sampled view's colour texture) over the whole of the bound
// framebuffer's viewport: texel for pixel at the same size, stretched with linear filtering
// from a smaller one. It writes every pixel and blends nothing.
class ViewCopy {
 public:
  ViewCopy() = default;
  ~ViewCopy();
  ViewCopy(const ViewCopy&) = delete;
  ViewCopy& operator=(const ViewCopy&) = delete;

  // Makes the GL objects; false when they cannot be made.
  bool init();
  void draw(uint32_t texture, bool stretched);

 private:
  ShaderProgram program_;
  uint32_t vao_ = 0, generation_ = 0;
};

}  // namespace dv
