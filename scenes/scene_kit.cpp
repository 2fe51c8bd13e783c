#include "scenes/scene_kit.h"

#include <map>
#include <tuple>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace dv::kit {

std::shared_ptr<Material> material(Color color, bool lit) {
  static std::map<std::tuple<float, float, float, float, bool>, std::shared_ptr<Material>> cache;
  auto key = std::make_tuple(color.r, color.g, color.b, color.a, lit);
  auto& m = cache[key];
  if (!m) {
    m = Material::make(color, lit);
    m->blended = color.a < 1;
  }
  return m;
}

SceneObject& meshObject(World& world, SceneObject* parent, std::string name, Mesh mesh,
                        Vec3 position, float yawDegrees, bool castShadows) {
  SceneObject& o = world.createObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalRotation(Quat::euler(0, yawDegrees, 0));
  // Colours live in the vertices; the material stays white so that parts can share it.
  o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material({1, 1, 1}),
                               castShadows);
  return o;
}

SceneObject& solidBox(World& world, SceneObject* parent, std::string name, Vec3 base, Vec3 size,
                      Color color, float yawDegrees) {
  Mesh box = MeshBuilder::box(size, color);
  SceneObject& o = meshObject(world, parent, std::move(name), std::move(box),
                              base + Vec3{0, size.y * 0.5f, 0}, yawDegrees);
  o.addBehaviour<BoxCollider>(size);
  return o;
}

SceneObject& triggerBox(World& world, SceneObject* parent, std::string name, Vec3 centre,
                        Vec3 size) {
  SceneObject& o = world.createObject(std::move(name), parent);
  o.transform().setLocalPosition(centre);
  auto& box = o.addBehaviour<BoxCollider>(size);
  box.setTrigger(true);
  return o;
}

}  // namespace dv::kit
