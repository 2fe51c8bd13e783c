/*
 * Keeps a copy of a shadow map's depth and patches the map from it. store copies the whole map and
 * empties the list of rectangles, drawnOver adds to that list, and restore copies just those
 * rectangles back and empties it again. The patched map is right only when everything drawn into
 * it since the last store or restore was noted through drawnOver. A copy serves only the key it
 * was stored with and the GL context it was made in.
 */
#include "engine/render/shadow_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/framebuffer.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
// The ends are exclusive, so [0, 4) and [4, 8) only touch and stay separate.
bool overlap(const ShadowCache::Texels& a, const ShadowCache::Texels& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
}  // namespace

// Matrices compare byte for byte, so even 0 against -0 counts as another map; casters must match
// in order too.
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
    // With size_ at 0 drawnOver clips every rectangle away, and the next prepare tries again with
    // the texture name it still has.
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
  for (const Texels& t : drawnOver_)
    glBlitFramebuffer(t.x0, t.y0, t.x1, t.y1, t.x0, t.y0, t.x1, t.y1, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  drawnOver_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

void ShadowCache::store(const Key& key, uint32_t framebuffer) {
  // Dropped before prepare, which may give the texture new storage: if that fails, restore must
  // find nothing kept.
  kept_.reset();
  drawnOver_.clear();
  if (prepare(key.size)) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    kept_ = key;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void ShadowCache::drawnOver(Texels texels) {
  texels.x0 = std::max(texels.x0, 0);
  texels.y0 = std::max(texels.y0, 0);
  texels.x1 = std::min(texels.x1, size_);
  texels.y1 = std::min(texels.y1, size_);
  if (texels.x0 >= texels.x1 || texels.y0 >= texels.y1) return;
  // Overlapping rectangles become one, so that no texel is copied twice.
  for (size_t i = 0; i < drawnOver_.size();) {
    if (!overlap(drawnOver_[i], texels)) {
      ++i;
      continue;
    }
    const Texels& t = drawnOver_[i];
    texels = {std::min(texels.x0, t.x0), std::min(texels.y0, t.y0), std::max(texels.x1, t.x1),
              std::max(texels.y1, t.y1)};
    drawnOver_.erase(drawnOver_.begin() + static_cast<std::ptrdiff_t>(i));
    // The grown rectangle may now reach one already passed, so the search starts over; each merge
    // shortens the list, so it ends. With [0, 2) x [0, 2) and [1, 6) x [4, 8) noted, [4, 7) x [1,
    // 5) meets the second, grows to [1, 7) x [1, 8) and then meets the first.
    i = 0;
  }
  drawnOver_.push_back(texels);
}

}  // namespace dv
