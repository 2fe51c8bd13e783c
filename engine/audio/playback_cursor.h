#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace dv {

// One playing instance of a clip inside the mixer: where it is and how loud it is now.
struct PlaybackCursor {
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // frames of the clip
  float gain = 0;
  bool active = false;
};

}  // namespace dv
