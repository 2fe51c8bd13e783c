#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace dv {

// The parts of a frame whose GPU time is measured.
enum class GpuPass { Shadow, Opaque, Transparent, Ui, Resolve, Present };
constexpr int kGpuPasses = 6;
// "shadow", "opaque", "transparent", "ui", "resolve", "present".
const char* gpuPassName(GpuPass pass);

// GPU time per pass with GL timer queries, where the GL has them. A frame's queries are read
// some frames later, when they have finished, so the figures never make the CPU wait. Timer
// queries cannot nest: one pass at a time; a pass may be timed several times in a frame (one
// shadow map per camera) and its times add up.
class GpuTimer {
 public:
  GpuTimer() = default;
  ~GpuTimer();
  GpuTimer(const GpuTimer&) = delete;
  GpuTimer& operator=(const GpuTimer&) = delete;

  // Makes the queries in the current context; false (and it times nothing) without timer
  // queries.
  bool init();
  bool available() const { return available_; }
  // Times each pass by the clock from the end of the work before it to the end of its own,
  // waiting for both, in place of the queries. Software GL (llvmpipe) draws a frame's pixels
  // only when it is presented, and its queries time only the last tile each thread drew, so
  // this is the only true breakdown there; it costs the overlap of CPU and GPU, so it is only
  // for looking at the figures.
  void setSync(bool sync) { sync_ = sync; }
  bool sync() const { return sync_; }

  // Starts a frame's queries, first reading the frames before whose answers are in.
  void beginFrame();
  void begin(GpuPass pass);
  void end();
  void endFrame();
  // Reads every frame whose answers are in, waiting for none.
  void collect();

  // The latest finished frame's times, ms; all zero until one has finished.
  const std::array<float, kGpuPasses>& lastMs() const { return last_; }

 private:
  static constexpr int kFrames = 4;  // frames whose queries may be in flight
  static constexpr int kQueriesPerFrame = 24;
  struct Frame {
    std::array<uint32_t, kQueriesPerFrame> queries{};
    std::array<GpuPass, kQueriesPerFrame> passes{};
    int used = 0;
    bool pending = false;
  };
  bool read(Frame& frame);

  bool available_ = false;
  uint32_t generation_ = 0;
  std::array<Frame, kFrames> frames_{};
  int current_ = -1;  // the frame being recorded, or -1 between frames
  int next_ = 0;
  bool timing_ = false;
  bool sync_ = false;
  bool byClock_ = false;            // the pass being timed is waited for, not queried
  GpuPass pass_ = GpuPass::Shadow;  // the one being timed by the clock
  std::chrono::steady_clock::time_point passStart_;
  std::array<float, kGpuPasses> synced_{};  // this frame's waited-for times
  std::array<float, kGpuPasses> last_{};
};

}  // namespace dv
