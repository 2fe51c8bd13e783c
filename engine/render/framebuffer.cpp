#include "engine/render/framebuffer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
// Desktop GL keeps an RGBA texture in the order asked for its pixels: asked for BGRA it stores
// the window's own order, which software GL copies and stretches onto the window by its fast
// path for rectangles. GL ES knows only RGBA.
void storeColorTexture(int width, int height) {
  if (GlContext::gles())
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
}  // namespace

bool Framebuffer::ensure(int width, int height, int samples, bool depth) {
  // The depth renderbuffer exists exactly while one is asked for.
  if (framebuffer_ && width == width_ && height == height_ && samples == samples_ &&
      depth == (depth_ != 0))
    return true;
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The colour is a renderbuffer while multisampled and a texture otherwise; the other one goes.
  if (samples > 0) {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    if (!color_) glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    if (color_) glDeleteRenderbuffers(1, &color_);
    color_ = 0;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    storeColorTexture(width, height);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  if (depth) {
    if (!depth_) glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  } else if (depth_) {
    glDeleteRenderbuffers(1, &depth_);
    depth_ = 0;
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    logError("the offscreen framebuffer " + std::to_string(width) + "x" + std::to_string(height) +
             " is incomplete");
    width_ = height_ = 0;
    samples_ = -1;
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void storeDepthTexture(int width, int height) {
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
}

bool attachDepthOnly(uint32_t framebuffer, uint32_t texture) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void Framebuffer::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = color_ = depth_ = texture_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

}  // namespace dv
