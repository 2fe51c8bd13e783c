#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/gl_context.h"

namespace dv {

// An RGBA8 image on the GPU. Made while no GL context is open, it keeps its pixels (or, as a
// render target, its size) and goes to the GPU the first time it is asked for with a context
// open: a headless run opens one only for its first picture. Without pixels it keeps only its
// size, so that everything that holds textures keeps working.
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
  // Whether a camera has drawn into this render target yet.
  bool drawnInto() const { return drawnInto_; }
  // Notes a camera's drawing into this render target; `clearedWhole`: its clear covered all of
  // it. Cameras draw only colour into textures, so one that clears (opaque, as clears are) the
  // whole target leaves it opaque for good.
  void setDrawnInto(bool clearedWhole) {
    drawnInto_ = true;
    opaque_ = opaque_ || clearedWhole;
  }
  // Keeps the picture a camera drew into this render target and frees what drawing needs (the
  // framebuffer and its depth buffer): no camera draws into it again.
  void keepPictureOnly();
  // 0 when there is no GL context (or the one it was made in has closed).
  uint32_t glTexture() const;
  uint32_t glFramebuffer() const;
  // Replaces every pixel (width * height * 4 bytes, rows from the top); without GL only the
  // pixels a texture keeps for later change.
  void setPixels(const uint8_t* rgba);
  // Replaces the pixels of a rectangle (width * height * 4 bytes, rows from the top); nothing
  // without GL or when the rectangle is not inside the texture.
  void setRegion(int x, int y, int width, int height, const uint8_t* rgba);

  // A point (uv, v from the top) where the texture is opaque white in every direction for at
  // least a texel: an atlas keeps such a block so that flat-coloured quads can draw from it
  // without a change of texture.
  std::optional<Vec2> whitePoint() const { return whitePoint_; }
  void setWhitePoint(Vec2 uv) { whitePoint_ = uv; }
  // Every texel is wholly opaque, as far as its pixels are known (a texture made without pixels
  // is not, nor a render target until a camera has cleared it whole): drawn untinted it hides
  // what lies below.
  bool opaque() const { return opaque_; }

 private:
  Texture() = default;
  // Makes the GPU objects of a texture made without a context, once one is open.
  void makeLate() const;
  int width_ = 0, height_ = 0;
  mutable uint32_t texture_ = 0, framebuffer_ = 0, depth_ = 0;
  // The GL context the names belong to.
  mutable uint32_t generation_ = 0;
  bool renderTarget_ = false;  // also without GL, so a camera still knows it draws off screen
  bool drawnInto_ = false;
  bool smooth_ = true;
  // Made without a context: it goes to the GPU once one is open, from the pixels kept till then.
  mutable bool late_ = false;
  mutable std::vector<uint8_t> kept_;
  std::optional<Vec2> whitePoint_;
  bool opaque_ = false;
};

}  // namespace dv
