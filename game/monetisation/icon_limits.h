#pragma once

#include <cstddef>

#include "engine/net/image_decode.h"

namespace dv::game {

// What one cross-promotion icon may be: a file of up to 2 MiB (what the HTTP client takes of
// an image) of at most 1024 pixels a side.
inline constexpr size_t kIconFileLimit = 2 * 1024 * 1024;
inline constexpr ImageLimits kIconLimits{1024, 1024, kIconFileLimit};
// The decoder spends about this many bytes of pixels a frame.
inline constexpr size_t kIconBytesDecodedPerFrame = 256 * 1024;

}  // namespace dv::game
