#pragma once

#include <array>

#include "engine/render/gpu_timer.h"

namespace dv {

// What the last drawn frame cost. Draw calls and triangles count every pass (shadows, sky,
// meshes, overlays).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int renderers = 0;      // mesh renderers drawn by the cameras, after culling
  int screenCameras = 0;  // cameras that drew onto the screen (not into a texture)
  int flushes = 0;        // times the drawing was handed to the GL before the frame's end
  float frameMs = 0;      // wall time from the frame before to this one
  float drawMs = 0;       // time spent issuing this frame's drawing
  float presentMs = 0;    // wall time of handing the frame to the window
  // Wall time of reading the frame's GL errors back, after the present: a browser's GL answers
  // only once it has taken in the frame's commands, so there the frame's GPU work shows here.
  float errorReadMs = 0;
  // GPU time per pass of the latest frame whose timer queries have come back (a few frames
  // before this one), ms; gpuTimed is false where the GL has no timer queries.
  std::array<float, kGpuPasses> gpuMs{};
  bool gpuTimed = false;
  const char* quality = "";  // the quality level drawn at

  float gpu(GpuPass pass) const { return gpuMs[static_cast<int>(pass)]; }

  void addDraw(int triangleCount) {
    ++drawCalls;
    triangles += triangleCount;
  }
};

}  // namespace dv
