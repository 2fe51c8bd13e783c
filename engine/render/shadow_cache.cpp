#include "engine/render/shadow_cache.h"

#include <epoxy/gl.h>

#include <cstring>

#include "engine/render/framebuffer.h"
#include "engine/render/gl_context.h"

namespace dv {

bool ShadowCache::Key::operator==(const Key& other) const {
  return std::memcmp(lightViewProjection.m, other.lightViewProjection.m,
                     sizeof(lightViewProjection.m)) == 0 &&
         size == other.size && staticSceneryChanges == other.staticSceneryChanges &&
         casters == other.casters;
}

ShadowCache::~ShadowCache() {
  if (!GlContext::owns(generation_)) return;
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowCache::prepare(int size) {
  if (!GlContext::owns(generation_)) {
    // Made in a context that has gone: start again in this one.
    framebuffer_ = texture_ = 0;
    size_ = 0;
    generation_ = GlContext::generation();
  }
  if (framebuffer_ && size == size_) return true;
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The same format as the shadow map: a depth copy needs it.
  storeDepthTexture(size, size);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  if (!attachDepthOnly(framebuffer_, texture_)) {
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    size_ = 0;
    return false;
  }
  size_ = size;
  return true;
}

bool ShadowCache::restore(const Key& key, uint32_t framebuffer) {
  // A kept map was copied at its key's size, in the context it was made in.
  if (!kept_ || !(*kept_ == key) || !GlContext::owns(generation_)) return false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

void ShadowCache::store(const Key& key, uint32_t framebuffer) {
  kept_.reset();
  if (prepare(key.size)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    kept_ = key;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace dv
