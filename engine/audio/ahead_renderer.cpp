/*
 * Calls pcm() on each non-null clip, which keeps the samples, and checks for a stop only between
 * clips.
 */
#include "engine/audio/ahead_renderer.h"

namespace dv {

AheadRenderer::AheadRenderer(std::vector<std::shared_ptr<const AudioClip>> clips)
    : clips_(std::move(clips)), thread_([this](std::stop_token stop) {
        for (const auto& clip : clips_) {
          if (stop.stop_requested()) return;
          if (clip) clip->pcm();
        }
      }) {}

}  // namespace dv
