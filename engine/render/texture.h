#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
  bool isRenderTarget() const { return framebuffer_ != 0; }
  // 0 when there is no GL context.
  uint32_t glTexture() const { return texture_; }
  uint32_t glFramebuffer() const { return framebuffer_; }

 private:
  Texture() = default;
  int width_ = 0, height_ = 0;
  uint32_t texture_ = 0, framebuffer_ = 0, depth_ = 0;
};

}  // namespace dv
