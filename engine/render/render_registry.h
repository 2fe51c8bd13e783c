#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace dv {

class Camera;
class Light;

// The renderers, cameras and lights of a world that are running now (enabled, shown), kept by
// their own enable and disable hooks so that a frame does not search the whole scene.
class RenderRegistry {
 public:
  explicit RenderRegistry(World&) {}

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  // Counts static scenery (MeshRenderer::staticScenery) starting or stopping to run: what is
  // kept of it is stale when this changes.
  int staticSceneryChanges() const { return staticSceneryChanges_; }

  // For the enable and disable hooks (and destructors) of the listed kinds.
  template <class T>
  static void enter(T& item, bool& listed) {
    item.world().template service<RenderRegistry>().add(&item);
    listed = true;
  }
  template <class T>
  static void leave(T& item, bool& listed) {
    if (listed)
      if (auto* registry = item.world().template findService<RenderRegistry>())
        registry->remove(&item);
    listed = false;
  }

  void add(MeshRenderer* r) {
    renderers_.push_back(r);
    if (r->staticScenery()) ++staticSceneryChanges_;
  }
  void add(Camera* c) { cameras_.push_back(c); }
  void add(Light* l) { lights_.push_back(l); }
  void remove(MeshRenderer* r) {
    erase(renderers_, r);
    if (r->staticScenery()) ++staticSceneryChanges_;
  }
  void remove(Camera* c) { erase(cameras_, c); }
  void remove(Light* l) { erase(lights_, l); }

 private:
  template <class T>
  static void erase(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<long>(i));
        return;
      }
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  int staticSceneryChanges_ = 0;
};

}  // namespace dv
