#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace dv {

// Renders deferred clips on a thread of its own, in the order given, so that a game with a
// sound device does not stall the first time it plays them. A clip played before its turn
// renders on the spot, or waits for the render under way. Destroying the renderer stops it
// after the clip in hand; the clips not reached render when first played.
class AheadRenderer {
 public:
  explicit AheadRenderer(std::vector<std::shared_ptr<const AudioClip>> clips);
  AheadRenderer(const AheadRenderer&) = delete;
  AheadRenderer& operator=(const AheadRenderer&) = delete;

 private:
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  std::jthread thread_;  // last, so that it stops and joins before the list goes
};

}  // namespace dv
