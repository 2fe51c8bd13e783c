#pragma once

#include <cstdint>

namespace dv {

// The GL context that GPU objects may use, if any. The display opens and closes it. Every GPU
// object remembers the generation it was made in, so that one made in a context that has gone
// is never deleted in (or bound to) another.
struct GlContext {
  static bool current() { return open_; }
  static uint32_t generation() { return generation_; }
  // OpenGL ES rather than desktop OpenGL.
  static bool gles() { return gles_; }
  // True when an object made in `generation` may use the current context.
  static bool owns(uint32_t generation) { return open_ && generation == generation_; }

  static void opened(bool gles) {
    open_ = true;
    gles_ = gles;
    ++generation_;
  }
  static void closed() { open_ = false; }

 private:
  static inline bool open_ = false;
  static inline bool gles_ = false;
  static inline uint32_t generation_ = 0;
};

}  // namespace dv
