#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace dv {

class Draw2D;
class Texture;

// Immediate-mode drawing for Behaviour::onGuiPass: what a pass draws shows over the canvases
// in that frame only. Outside a GUI pass these draw nothing.
namespace gui {

// `texture` stretched over a screen rectangle (pixels from the top-left), tinted.
void drawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture,
                 Color tint = {1, 1, 1, 1});
// A flat colour over a screen rectangle.
void drawRect(const Rect& screenRect, Color color);
// The screen the pass draws on, pixels.
int screenWidth();
int screenHeight();

// Set by the UI around each pass (nullptr after it).
void setTarget(Draw2D* target);

}  // namespace gui
}  // namespace dv
