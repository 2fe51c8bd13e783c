#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace dv {

MeshRenderer::~MeshRenderer() {
  if (registered_)
    if (auto* reg = world().findService<RenderRegistry>()) reg->remove(this);
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {};
  return mesh->bounds().transformed(transform().worldMatrix());
}

void MeshRenderer::onEnabled() {
  world().service<RenderRegistry>().add(this);
  registered_ = true;
}

void MeshRenderer::onDisabled() {
  if (auto* reg = world().findService<RenderRegistry>()) reg->remove(this);
  registered_ = false;
}

void MeshRenderer::inspect(Inspector& in) {
  in.field("castShadows", castShadows);
  in.field("receiveShadows", receiveShadows);
  in.computed("triangles", [this] { return Value::integer(mesh ? mesh->triangleCount() : 0); });
}

}  // namespace dv
