#pragma once

namespace dv {

// The size of the screen (the window's drawable, or the offscreen size of a headless run) in
// pixels. Written by the display when it opens and on every resize.
struct Screen {
  // How far in from each edge a notch, rounded corners or the system's bars reach, in pixels;
  // written by the app from the system (or the --safe-area flag).
  struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  static inline int width = 1280;
  static inline int height = 720;
  static inline float dpi = 96;  // dots per inch of the display
  static inline Insets safeArea{0, 0, 0, 0};
};

}  // namespace dv
