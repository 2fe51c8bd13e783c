#pragma once

#include <vector>

namespace dv {

// Picks the quality level at which frames fit 60 a second. It starts at the top and judges
// the frames in windows of about half a second: a window whose median frame costs more than
// the budget goes a level down at once (in the first seconds, while the level starts); a long
// run of frames with room for the level above goes up one, and a level that was too slow is
// not tried again for a while, so that the picture does not keep changing during play.
class AutoQuality {
 public:
  // Frame cost the frames must fit, ms: 60 fps less room for the game's logic.
  static constexpr float kBudgetMs = 13.5f;
  // Go up only below this share of the budget: the level above costs up to about 1.7 times this
  // one (a frame's fixed costs, such as the minimap and the UI, do not grow with the level; in
  // Chromium's software WebGL at 320x180 low cost 6 ms a frame, medium 9).
  static constexpr float kRaiseShare = 0.6f;
  static constexpr float kWindowMs = 500;   // of frame time judged at once
  static constexpr int kWindowFrames = 30;  // or this many frames
  static constexpr int kSettleFrames = 10;  // not judged: shaders compiling, the scene loading
  static constexpr int kRaiseWindows = 6;   // windows in a row with room before going up
  static constexpr int kRetryWindows = 60;  // before a level found too slow is tried again

  AutoQuality(int levels, int start) : levels_(levels), level_(start) {}

  // One frame's cost, ms. True when the level changed with it.
  bool frame(float costMs);
  int level() const { return level_; }

 private:
  int levels_;
  int level_;
  int seen_ = 0;
  std::vector<float> window_;
  float windowMs_ = 0;
  int roomy_ = 0;         // windows in a row with room for the level above
  int tooSlow_ = -1;      // the lowest level found too slow, or -1
  int sinceTooSlow_ = 0;  // windows since
};

// What a frame measured of itself, ms.
struct FrameTimes {
  float drawMs = 0;        // issuing its drawing
  float presentMs = 0;     // the swap
  float intervalMs = 0;    // from the frame before to this one; 0 for the first
  float gpuMs = -1;        // the GPU's own time for its passes; negative where the GL cannot tell
  bool swapWaits = false;  // the swap waits for the screen's refresh
  float errorReadMs = 0;   // the last wait for the GL to answer an error read
};

// A frame's cost as auto judges it, ms. A swap that waits for the refresh takes time no
// quality gives back, so where the GPU's time is known it counts instead. Where it is not
// (a GL or a browser without timer queries) the frame's own work counts: its drawing, and the
// last wait for the GL's answer to an error read, which a browser gives once it has drawn what
// came before. A browser's GPU may still fall behind the screen: a frame that
// came more than half a refresh late costs its whole interval.
float frameCost(const FrameTimes& t);

}  // namespace dv
