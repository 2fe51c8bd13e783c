#pragma once

namespace dv {

// The global listener: every source's output passes through it unless the source ignores
// it. The mixer reads these each block; they are set on the main thread.
struct AudioListener {
  static inline float volume = 1;  // 0..1; values outside are clamped when mixing
  static inline bool paused = false;
};

}  // namespace dv
