/*
 * Makes and updates GPU images, either at once or, when no GL context is open, on first use. In
 * the second case fromPixels and renderTarget set late_, and glTexture or glFramebuffer calls
 * makeLate to create the objects. generation_ records which context the names belong to, and names
 * from any other are neither handed out nor deleted. Along the way opaque_ is kept up to date from
 * the pixels that pass through.
 */
#include "engine/render/texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
void makeTexture(uint32_t& name, int width, int height, const uint8_t* rgba, bool smooth) {
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows are packed without padding; this overrides any wider alignment set earlier.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // The default minifying filter expects mipmaps; none are made here, so the texture could not be
  // sampled without setting it.
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Whether every one of `count` RGBA pixels has a full alpha.
bool allOpaque(const uint8_t* rgba, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

// A colour texture with a depth buffer, and the framebuffer that draws into both.
void makeTargetBuffers(uint32_t& texture, uint32_t& depth, uint32_t& framebuffer, int width,
                       int height) {
  makeTexture(texture, width, height, nullptr, true);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  // The framebuffer bound before is put back at the end, because makeLate can run in the middle of
  // other drawing, which would otherwise go on into the new target.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    logError("render target " + std::to_string(width) + "x" + std::to_string(height) +
             " is incomplete; the camera drawing into it shows nothing");
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba,
                                             bool smooth) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 0;
  t->height_ = height > 0 ? height : 0;
  t->smooth_ = smooth;
  // A texture without area gets no GPU object and is not marked late, so glTexture gives 0 for it.
  if (t->width_ == 0 || t->height_ == 0) return t;
  t->opaque_ = rgba && allOpaque(rgba, size_t(t->width_) * t->height_);
  if (!GlContext::current()) {
    // Without pixels there is nothing to upload later, so late_ stays false and the texture
    // remains a size only.
    if (rgba) {
      t->late_ = true;
      t->kept_.assign(rgba, rgba + size_t(t->width_) * t->height_ * 4);
    }
    return t;
  }
  t->generation_ = GlContext::generation();
  makeTexture(t->texture_, t->width_, t->height_, rgba, smooth);
  return t;
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 0;
  t->height_ = height > 0 ? height : 0;
  t->renderTarget_ = true;
  if (t->width_ == 0 || t->height_ == 0) return t;
  if (!GlContext::current()) {
    t->late_ = true;
    return t;
  }
  t->generation_ = GlContext::generation();
  makeTargetBuffers(t->texture_, t->depth_, t->framebuffer_, t->width_, t->height_);
  return t;
}

// Const because the getters that call it are; the fields it fills are mutable for that reason.
// Clearing late_ first makes the creation happen only once.
void Texture::makeLate() const {
  if (!late_ || !GlContext::current()) return;
  late_ = false;
  generation_ = GlContext::generation();
  if (renderTarget_) {
    makeTargetBuffers(texture_, depth_, framebuffer_, width_, height_);
  } else {
    makeTexture(texture_, width_, height_, kept_.data(), smooth_);
    kept_ = {};
  }
}

uint32_t Texture::glTexture() const {
  makeLate();
  return GlContext::owns(generation_) ? texture_ : 0;
}

uint32_t Texture::glFramebuffer() const {
  makeLate();
  return GlContext::owns(generation_) ? framebuffer_ : 0;
}

void Texture::setPixels(const uint8_t* rgba) {
  // A render target's opacity comes from setDrawnInto instead.
  if (rgba && !renderTarget_) opaque_ = allOpaque(rgba, size_t(width_) * height_);
  if (rgba && late_ && !kept_.empty()) {
    // Still waiting for a context: the new pixels replace the kept ones, and makeLate uploads the
    // latest. rgba must hold as many bytes as the whole texture.
    std::copy_n(rgba, kept_.size(), kept_.begin());
    return;
  }
  if (!texture_ || !GlContext::owns(generation_) || !rgba) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::setRegion(int x, int y, int width, int height, const uint8_t* rgba) {
  if (!texture_ || !GlContext::owns(generation_) || !rgba) return;
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_)
    return;
  // A region can only take the opaque mark away. Opaque pixels written over part of a see-through
  // texture say nothing of the rest, so the mark stays off until setPixels checks the whole image.
  opaque_ = opaque_ && allOpaque(rgba, size_t(width) * height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void Texture::keepPictureOnly() {
  if (!renderTarget_ || !GlContext::owns(generation_)) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed so that neither a second call nor the destructor deletes them again; texture_ stays,
  // and glTexture still returns the picture.
  framebuffer_ = depth_ = 0;
}

Texture::~Texture() {
  // Names from a closed context went with it, and the same numbers may now belong to other objects
  // in a new one.
  if (!GlContext::owns(generation_)) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace dv
