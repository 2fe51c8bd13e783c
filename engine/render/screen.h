#pragma once

namespace dv {

// The size of the screen (the window's drawable, or the offscreen size of a headless run) in
// pixels. Written by the display when it opens and on every resize.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96;  // dots per inch of the display
};

}  // namespace dv
