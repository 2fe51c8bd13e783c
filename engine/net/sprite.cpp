/*
 * Makes a sprite that covers a whole decoded image, and converts a sprite's pixel rect to
 * fractions of its texture.
 */
#include "engine/net/sprite.h"

#include "engine/render/texture.h"

namespace dv {

Rect Sprite::uv() const {
  // Avoids dividing by zero. Otherwise, in a 200x100 texture, the rect {50, 25, 100, 50} gives
  // {0.25, 0.25, 0.5, 0.5}.
  if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Sprite spriteFromImage(const DecodedImage& image, Vec2 pivot, float pixelsPerUnit) {
  Sprite s;
  s.texture = Texture::fromPixels(image.width, image.height, image.rgba.data());
  s.rect = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
  s.pivot = pivot;
  s.pixelsPerUnit = pixelsPerUnit;
  return s;
}

}  // namespace dv
