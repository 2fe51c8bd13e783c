#include "engine/render/texture.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
void makeTexture(uint32_t& name, int width, int height, const uint8_t* rgba, bool smooth) {
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba,
                                             bool smooth) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 0;
  t->height_ = height > 0 ? height : 0;
  if (!GlContext::current() || t->width_ == 0 || t->height_ == 0) return t;
  t->generation_ = GlContext::generation();
  makeTexture(t->texture_, t->width_, t->height_, rgba, smooth);
  return t;
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 0;
  t->height_ = height > 0 ? height : 0;
  t->renderTarget_ = true;
  if (!GlContext::current() || t->width_ == 0 || t->height_ == 0) return t;
  t->generation_ = GlContext::generation();
  makeTexture(t->texture_, t->width_, t->height_, nullptr, true);
  glGenRenderbuffers(1, &t->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, t->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t->width_, t->height_);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &t->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    logError("render target " + std::to_string(width) + "x" + std::to_string(height) +
             " is incomplete; the camera drawing into it shows nothing");
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  return t;
}

void Texture::setPixels(const uint8_t* rgba) {
  if (!texture_ || !GlContext::owns(generation_) || !rgba) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

Texture::~Texture() {
  if (!GlContext::owns(generation_)) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace dv
