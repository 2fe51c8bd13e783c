/*
 * Bakes the meshes under a root into shared ones in three passes: pick the candidates and their
 * common bounds, sort them into groups by look and grid cell, then build one mesh for each group
 * of two or more. The batched_ and batch_ marks keep a later call from merging a part twice or
 * merging a batch again.
 */
#include "engine/render/static_batch.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace dv {

namespace {
using GroupKey = std::tuple<Material*, bool, bool, int, long, long>;

struct Group {
  std::shared_ptr<Material> material;
  std::vector<MeshRenderer*> members;
};
}  // namespace

int StaticBatch::merge(SceneObject& root, float cellSize) {
  std::vector<MeshRenderer*> renderers;
  root.collectInChildren(renderers);
  Mat4 toRoot = root.transform().worldMatrix().inverse();
  std::vector<MeshRenderer*> candidates;
  Bounds all;
  for (MeshRenderer* r : renderers) {
    if (!r->enabled() || r->batched_ || r->batch_ || !r->mesh || r->mesh->indices.empty()) continue;
    if (r->material && r->material->blended) continue;  // kept apart to draw back to front
    // Set on every candidate, so one that ends up alone in its group still counts as static
    // scenery.
    r->staticScenery_ = true;
    candidates.push_back(r);
    all.include(r->worldBounds());
  }
  // Cells count from the corner of what is merged, so anything smaller than a cell is one.
  std::map<GroupKey, Group> groups;
  for (MeshRenderer* r : candidates) {
    // The bounds must be complete before this pass, since cells count from their corner. With
    // cells of 64, a centre 130 along x from it falls in cell 2; height plays no part.
    Vec3 c = r->worldBounds().center() - all.min;
    long cx = static_cast<long>(std::floor(c.x / cellSize));
    long cz = static_cast<long>(std::floor(c.z / cellSize));
    GroupKey key{r->material.get(), r->castShadows, r->receiveShadows, r->object().layer(), cx, cz};
    Group& g = groups[key];
    g.material = r->material;
    g.members.push_back(r);
  }

  int made = 0;
  for (auto& [key, g] : groups) {
    if (g.members.size() < 2) continue;
    auto merged = std::make_shared<Mesh>();
    // Vertices go from the part's space through the world into the root's, because the holder
    // hangs under the root.
    for (MeshRenderer* r : g.members)
      MeshBuilder::append(*merged, *r->mesh, toRoot * r->transform().worldMatrix());
    SceneObject& holder = root.world().createObject("Static Batch", &root);
    holder.setLayer(std::get<3>(key));
    auto& batch = holder.addBehaviour<MeshRenderer>(merged, g.material, std::get<1>(key));
    batch.receiveShadows = std::get<2>(key);
    batch.batch_ = true;
    batch.staticScenery_ = true;
    for (MeshRenderer* r : g.members) {
      r->batched_ = true;
      r->setEnabled(false);
    }
    ++made;
  }
  return made;
}

}  // namespace dv
