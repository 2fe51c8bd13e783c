#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gl_context.h"

namespace dv {

// An RGBA8 image on the GPU. Without a GL context (a headless run with no offscreen
// renderer) it keeps only its size, so that everything that holds textures keeps working.
class Texture {
 public:
  // rgba: width * height * 4 bytes, rows from the top. smooth: linear filtering.
  static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba,
                                             bool smooth = true);
  // A texture a camera can draw into (colour and depth).
  static std::shared_ptr<Texture> renderTarget(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return renderTarget_; }
  // 0 when there is no GL context (or the one it was made in has closed).
  uint32_t glTexture() const { return GlContext::owns(generation_) ? texture_ : 0; }
  uint32_t glFramebuffer() const { return GlContext::owns(generation_) ? framebuffer_ : 0; }
  // Replaces every pixel (width * height * 4 bytes, rows from the top); nothing without GL.
  void setPixels(const uint8_t* rgba);

 private:
  Texture() = default;
  int width_ = 0, height_ = 0;
  uint32_t texture_ = 0, framebuffer_ = 0, depth_ = 0;
  uint32_t generation_ = 0;    // the GL context the names belong to
  bool renderTarget_ = false;  // also without GL, so a camera still knows it draws off screen
};

}  // namespace dv
