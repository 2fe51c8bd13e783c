#pragma once

#include <cstdint>

namespace dv {

// An offscreen framebuffer of renderbuffers: RGBA8 colour and a 24-bit depth, multisampled or
// not. Made and resized in the current GL context; the owner releases it while that context is
// open.
class Framebuffer {
 public:
  // Makes or resizes it; false (and logged) when the GL cannot complete it.
  bool ensure(int width, int height, int samples);
  void release();

  uint32_t glFramebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = -1;
};

}  // namespace dv
