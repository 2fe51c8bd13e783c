/*
 * Grows one box around the renderers collected under an object, in world axes or in the object's
 * own, and leaves min and max untouched when nothing counts.
 */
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

bool localRenderBounds(SceneObject& object, Vec3& min, Vec3& max, const SceneObject* skip) {
  std::vector<MeshRenderer*> renderers;
  object.collectInChildren(renderers);
  Mat4 toLocal = object.transform().worldMatrix().inverse();
  Bounds all;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !(r->enabled() || r->batched())) continue;
    bool skipped = false;
    // Climbs from the renderer's object to the root, ending at the first match; a null skip
    // matches nothing.
    for (const SceneObject* o = &r->object(); o && !skipped; o = o->parent()) skipped = o == skip;
    // One joined matrix refits the box once; going through a world box would loosen it.
    if (!skipped)
      all.include(r->mesh->bounds().transformed(toLocal * r->transform().worldMatrix()));
  }
  if (all.empty()) return false;
  min = all.min;
  max = all.max;
  return true;
}

}  // namespace dv
