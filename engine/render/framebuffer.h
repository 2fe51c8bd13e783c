#pragma once

#include <cstdint>

namespace dv {

// An offscreen framebuffer: RGBA8 colour and, when asked for, a 24-bit depth buffer,
// multisampled or not. Without samples the colour is a texture, so that the picture can be
// drawn onto another target. Made and resized in the current GL context; the owner releases it
// while that context is open.
class Framebuffer {
 public:
  // Makes or resizes it; false (and logged) when the GL cannot complete it.
  bool ensure(int width, int height, int samples, bool depth);
  void release();

  uint32_t glFramebuffer() const { return framebuffer_; }
  // The colour texture; 0 while multisampled.
  uint32_t colorTexture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  uint32_t framebuffer_ = 0, color_ = 0, texture_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

// Depth-only targets (a shadow map and its copies): the bound 2D texture's storage as 24-bit
// depth, `width` by `height`; and `framebuffer` drawing into `texture`'s depth with no colour,
// left bound, false when GL cannot complete it.
void storeDepthTexture(int width, int height);
bool attachDepthOnly(uint32_t framebuffer, uint32_t texture);

}  // namespace dv
