#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/mat4.h"

namespace dv {

class MeshRenderer;

// The shadow map as the static scenery (MeshRenderer::staticScenery) alone draws it, kept
// while the map stays where it is: a frame then starts its shadow map from the copy and draws
// only what moves. Only the texels that moving casters drew over are copied back.
class ShadowCache {
 public:
  // Texels [x0, x1) x [y0, y1) of the map.
  struct Texels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  // What the kept map shows: where the map lies, its size, and which static meshes cast in it
  // (with the registry's count of static scenery coming and going, which also catches a mesh
  // made where a removed one was).
  struct Key {
    Mat4 lightViewProjection;
    int size = 0;
    int staticSceneryChanges = 0;
    std::vector<const MeshRenderer*> casters;
    bool operator==(const Key& other) const;
  };

  ShadowCache() = default;
  ~ShadowCache();
  ShadowCache(const ShadowCache&) = delete;
  ShadowCache& operator=(const ShadowCache&) = delete;

  // When the map was kept for `key`, copies the kept depth back into `framebuffer` (the shadow
  // map it was kept from, of key.size) where it has been drawn over since, and leaves
  // `framebuffer` bound; false, with nothing done, otherwise.
  bool restore(const Key& key, uint32_t framebuffer);
  // Keeps the depth of `framebuffer` (bound after) for `key`.
  void store(const Key& key, uint32_t framebuffer);
  // Notes texels of the map drawn over after a restore or store, for the next restore.
  void drawnOver(Texels texels);

 private:
  // The copy's framebuffer at `size`; false when GL cannot make one.
  bool prepare(int size);

  uint32_t framebuffer_ = 0, texture_ = 0, generation_ = 0;
  int size_ = 0;
  std::optional<Key> kept_;
  std::vector<Texels> drawnOver_;  // apart from one another
};

}  // namespace dv
