#include "engine/render/gpu_timer.h"

#include <epoxy/gl.h>

#include "engine/render/gl_context.h"

namespace dv {

const char* gpuPassName(GpuPass pass) {
  static const char* const kNames[kGpuPasses] = {"shadow", "opaque",  "transparent",
                                                 "ui",     "resolve", "present"};
  return kNames[static_cast<int>(pass)];
}

GpuTimer::~GpuTimer() {
  if (!available_ || !GlContext::owns(generation_)) return;
  for (Frame& f : frames_) glDeleteQueries(kQueriesPerFrame, f.queries.data());
}

bool GpuTimer::init() {
  // Desktop GL has them from 3.3; OpenGL ES (and WebGL 2) through an extension.
  available_ = GlContext::gles()
                   ? epoxy_has_gl_extension("GL_EXT_disjoint_timer_query")
                   : (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"));
  if (!available_) return false;
  generation_ = GlContext::generation();
  for (Frame& f : frames_) glGenQueries(kQueriesPerFrame, f.queries.data());
  return true;
}

bool GpuTimer::read(Frame& frame) {
  GLuint ready = 0;
  glGetQueryObjectuiv(frame.queries[frame.used - 1], GL_QUERY_RESULT_AVAILABLE, &ready);
  if (!ready) return false;
  std::array<float, kGpuPasses> ms{};
  for (int i = 0; i < frame.used; ++i) {
    GLuint64 ns = 0;
    glGetQueryObjectui64v(frame.queries[i], GL_QUERY_RESULT, &ns);
    ms[static_cast<int>(frame.passes[i])] += static_cast<float>(ns / 1e6);
  }
  // A disjoint event (the GPU's clock changed) spoils this frame's figures: keep the last.
  GLint disjoint = 0;
  if (GlContext::gles()) glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
  if (!disjoint && !sync_) last_ = ms;
  return true;
}

void GpuTimer::collect() {
  if (!available_) return;
  // Oldest first, so that the newest finished frame is the one kept.
  for (int k = 0; k < kFrames; ++k) {
    Frame& f = frames_[(next_ + k) % kFrames];
    if (!f.pending || &f == (current_ >= 0 ? &frames_[current_] : nullptr)) continue;
    if (f.used == 0 || read(f)) f.pending = false;
  }
}

void GpuTimer::beginFrame() {
  if (!available_) return;
  collect();
  Frame& f = frames_[next_];
  // Its queries have not come back in kFrames frames: drop them rather than wait.
  f.pending = false;
  f.used = 0;
  current_ = next_;
  next_ = (next_ + 1) % kFrames;
}

void GpuTimer::begin(GpuPass pass) {
  if (current_ < 0 || timing_) return;
  if (sync_) {
    glFinish();  // the work before is not this pass's
    pass_ = pass;
    passStart_ = std::chrono::steady_clock::now();
    timing_ = byClock_ = true;
    return;
  }
  Frame& f = frames_[current_];
  if (f.used >= kQueriesPerFrame) return;
  f.passes[f.used] = pass;
  glBeginQuery(GL_TIME_ELAPSED, f.queries[f.used++]);
  timing_ = true;
}

void GpuTimer::end() {
  if (!timing_) return;
  timing_ = false;
  if (byClock_) {
    byClock_ = false;
    glFinish();
    synced_[static_cast<int>(pass_)] += static_cast<float>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - passStart_)
            .count());
    return;
  }
  glEndQuery(GL_TIME_ELAPSED);
}

void GpuTimer::endFrame() {
  if (current_ < 0) return;
  end();
  frames_[current_].pending = true;
  current_ = -1;
  if (sync_) last_ = synced_;
  synced_ = {};
}

}  // namespace dv
