#include "engine/render/render_bounds.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace dv {

bool renderBounds(SceneObject& object, Vec3& min, Vec3& max) {
  std::vector<MeshRenderer*> renderers;
  object.collectInChildren(renderers);
  Bounds all;
  for (MeshRenderer* r : renderers)
    if (r->enabled() || r->batched()) all.include(r->worldBounds());
  if (all.empty()) return false;
  min = all.min;
  max = all.max;
  return true;
}

}  // namespace dv
