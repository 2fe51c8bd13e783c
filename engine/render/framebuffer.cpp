#include "engine/render/framebuffer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/log.h"

namespace dv {

bool Framebuffer::ensure(int width, int height, int samples) {
  if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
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

void Framebuffer::release() {
  if (framebuffer_) {
    glDeleteFramebuffers(1, &framebuffer_);
    uint32_t renderbuffers[2] = {color_, depth_};
    glDeleteRenderbuffers(2, renderbuffers);
  }
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  samples_ = -1;
}

}  // namespace dv
