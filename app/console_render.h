#pragma once

#include "app/console.h"

namespace dv {

// `screenshot FILE`: draws the current state offscreen (headless too) and writes it as a PNG.
// `render.drawCalls`, `render.triangles`: the figures of the last drawn frame.
// `render.quality`: auto, lowest, low, medium or high (settable); `render.level`, `render.scale`: the
// level frames draw at and its render scale. `render.statsOverlay`: the F3 statistics shown.
// `render.gpu.PASS`: ms of the pass (shadow, opaque, transparent, ui, resolve) in the latest
// frame whose timer queries have answered; `render.gpu.present`: the wall time of the last
// present (no timer query can span a buffer swap).
void addRenderCommands(Console& console);

}  // namespace dv
