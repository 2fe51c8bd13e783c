#pragma once

namespace dv {

// What the last drawn frame cost. Draw calls and triangles count every pass (shadows, sky,
// meshes, overlays).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int renderers = 0;      // mesh renderers drawn by the cameras, after culling
  int screenCameras = 0;  // cameras that drew onto the screen (not into a texture)
  float frameMs = 0;      // wall time from the frame before to this one
  float drawMs = 0;       // time spent issuing this frame's drawing

  void addDraw(int triangleCount) {
    ++drawCalls;
    triangles += triangleCount;
  }
};

}  // namespace dv
