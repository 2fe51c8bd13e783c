/*
 * Keeps a mesh renderer in the render registry while it is enabled, and places its mesh's bounds
 * in the world.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace dv {

MeshRenderer::~MeshRenderer() {
  RenderRegistry::leave(*this, registered_);
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {};
  // Worked out from the current world matrix on every call; only the mesh's own box is cached.
  return mesh->bounds().transformed(transform().worldMatrix());
}

void MeshRenderer::onEnabled() {
  RenderRegistry::enter(*this, registered_);
}

void MeshRenderer::onDisabled() {
  RenderRegistry::leave(*this, registered_);
}

void MeshRenderer::inspect(Inspector& in) {
  in.field("castShadows", castShadows);
  in.field("receiveShadows", receiveShadows);
  in.computed("triangles", [this] { return Value::integer(mesh ? mesh->triangleCount() : 0); });
}

}  // namespace dv
