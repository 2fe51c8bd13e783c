#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace dv {

// How a surface looks. Renderers that share one material draw together, and static batching
// merges meshes by material, so make one material per look and share it.
struct Material {
  Color color;                       // sRGB, multiplies the mesh's vertex colours
  std::shared_ptr<Texture> texture;  // none: the colours alone
  bool lit = true;                   // false: shows its colour as is (signs, glowing rings)
  bool blended = false;              // alpha blended, drawn after the opaque surfaces
  bool doubleSided = false;          // also drawn from behind (thin sheets, leaves)

  static std::shared_ptr<Material> make(Color color = {}, bool lit = true) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->lit = lit;
    return m;
  }
};

}  // namespace dv
