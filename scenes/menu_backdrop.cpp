#include "scenes/menu_backdrop.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "scenes/frontend_art.h"

namespace dv {

namespace {

// Landscape art shown whole across the width or the height, cut to the screen's shape.
Rect coverUv(float textureAspect) {
  float screen = static_cast<float>(Screen::width) / std::max(1, Screen::height);
  if (screen < textureAspect) {
    float w = screen / textureAspect;
    return {(1 - w) / 2, 0, w, 1};
  }
  float h = textureAspect / screen;
  return {0, (1 - h) / 2, 1, h};
}

}  // namespace

void MenuBackdrop::onFrame() {
  if (!image || (Screen::width == width_ && Screen::height == height_)) return;
  width_ = Screen::width;
  height_ = Screen::height;
  auto landscape = menuLandscapeTexture(width_, height_);
  image->sprite = landscape;
  image->uv = coverUv(static_cast<float>(landscape->width()) / std::max(1, landscape->height()));
}

}  // namespace dv
