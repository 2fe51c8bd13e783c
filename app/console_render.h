#pragma once

#include "app/console.h"

namespace dv {

// `screenshot FILE`: draws the current state offscreen (headless too) and writes it as a PNG.
// `render.drawCalls`, `render.triangles`: the figures of the last drawn frame.
void addRenderCommands(Console& console);

}  // namespace dv
