/*
 * Turns elapsed seconds into whole audio frames, carrying the fraction over so that rounding does
 * not drift.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace dv {

int NullAudioBackend::framesToMix(float frameSeconds) {
  if (!(frameSeconds > 0)) return 0;
  owed_ += double(frameSeconds) * sampleRate_;
  double whole = std::floor(owed_);
  owed_ -= whole;
  return static_cast<int>(whole);
}

}  // namespace dv
