#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace dv {

// Draws a shared mesh with a material at its object's placement while it runs (enabled and
// its object shown).
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
               bool castShadows = true)
      : mesh(std::move(mesh)), material(std::move(material)), castShadows(castShadows) {}
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  // none: plain white, lit
  bool castShadows = true;
  bool receiveShadows = true;

  // The mesh's box in world space; empty without a mesh.
  Bounds worldBounds() const;
  // Merged into a static batch: switched off, its geometry drawn by the batch.
  bool batched() const { return batched_; }
  // Taken in by StaticBatch::merge (merged, drawing a batch, or left alone but as still): it
  // never moves, so a picture of it can be kept.
  bool staticScenery() const { return staticScenery_; }

  void onEnabled() override;
  void onDisabled() override;
  void inspect(Inspector& in) override;

 private:
  friend struct StaticBatch;
  bool batched_ = false;
  bool batch_ = false;  // this renderer draws a static batch
  bool staticScenery_ = false;
  bool registered_ = false;
};

}  // namespace dv
