#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace dv {

// A static triangle mesh (terrain, buildings): three indices per triangle into `positions`, in
// the object's own space. Only for objects without a body; on a body it is left out.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(std::vector<Vec3> positions, std::vector<uint32_t> indices);

  void setMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool staticOnly() const override { return true; }

 private:
  std::vector<Vec3> positions_;
  std::vector<uint32_t> indices_;
};

}  // namespace dv
