#pragma once

#include <cstdint>

namespace dv {

// The frame clock. Written by the world once a frame; read by everyone.
struct Time {
  static inline float frame = 0;          // scaled duration of this frame, seconds
  static inline float unscaledFrame = 0;  // real duration of this frame, seconds
  static inline double game = 0;          // scaled time since start, seconds
  static inline double real = 0;          // unscaled time since start, seconds
  static inline float scale = 1;          // 0 stops game time and physics
  static inline float fixedStep = 0.02f;  // physics step, seconds of game time
  static inline int64_t frameCount = 0;   // frames completed since start

  static void reset() {
    frame = unscaledFrame = 0;
    game = real = 0;
    scale = 1;
    fixedStep = 0.02f;
    frameCount = 0;
  }
};

}  // namespace dv
