#pragma once

#include <array>

#include "engine/render/draw2d.h"
#include "engine/render/render_stats.h"

namespace dv {

// The frame statistics drawn over everything (F3): frame time with a graph of recent frames,
// draw calls and triangles of the frame before, the quality level and the GPU time per pass.
class StatsOverlay : public OverlayLayer {
 public:
  bool visible = false;

  // Called once per drawn frame with the statistics of the frame before it.
  void record(const RenderStats& last);

  int overlayOrder() const override { return kOverlayStats; }
  void drawOverlay(Draw2D& draw) override;

 private:
  void text(Draw2D& draw, float x, float y, float scale, const char* line);

  RenderStats last_;
  std::array<float, 120> history_{};  // frame times, ms
  size_t next_ = 0;
  float smoothMs_ = 0;
};

}  // namespace dv
