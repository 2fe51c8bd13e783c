#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/net/image_decode.h"

namespace dv {

class Texture;

// A picture cut from a texture: its rect in the texture's pixels (from the top-left), the
// pivot as a fraction of the rect, and how many of its pixels make one world unit.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // The rect in texture coordinates (0..1, v from the top), as a UI image's uv.
  Rect uv() const;
  // Its size in world units.
  Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

// A new texture of the picture's size holding all its pixels, and a sprite of the whole of it.
Sprite spriteFromImage(const DecodedImage& image, Vec2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = 100);

}  // namespace dv
