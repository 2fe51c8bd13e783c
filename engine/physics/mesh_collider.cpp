/*
 * Turns a triangle list into a static Bullet shape. MeshCollider keeps the positions and indices
 * it was given; makeShape scales and filters them into fresh arrays and hands those to a shape
 * that owns them. A built shape therefore shares no memory with the collider, and setMesh calls
 * shapeChanged once both arrays are replaced.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_bridge.h"

namespace dv {

namespace {

// Bullet reads the triangles from arrays that must outlive the shape; this holder is a base
// of the shape so that it is built first and destroyed last.
struct TriangleArrays {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;

  TriangleArrays(std::vector<btVector3> v, std::vector<int> i)
      : vertices(std::move(v)), indices(std::move(i)) {
    // Bullet copies this descriptor but not the data it points to, so the vectors must not be
    // resized afterwards. The vertex stride is a whole btVector3, which holds four scalars, not
    // three.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    mesh.m_vertexStride = sizeof(btVector3);
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

class OwnedTriangleMesh : private TriangleArrays, public btBvhTriangleMeshShape {
 public:
  OwnedTriangleMesh(std::vector<btVector3> v, std::vector<int> i)
      : TriangleArrays(std::move(v), std::move(i)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

MeshCollider::MeshCollider(std::vector<Vec3> positions, std::vector<uint32_t> indices)
    : positions_(std::move(positions)), indices_(std::move(indices)) {}

void MeshCollider::setMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
  positions_ = std::move(positions);
  indices_ = std::move(indices);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 worldScale) const {
  std::vector<btVector3> vertices;
  vertices.reserve(positions_.size());
  for (Vec3 p : positions_) vertices.push_back(bullet::toBt(scale(p, worldScale)));
  std::vector<int> tris;
  tris.reserve(indices_.size());
  size_t dropped = 0;
  // The bound t + 2 skips an incomplete last triple: with 7 indices the loop runs at 0 and 3 and
  // never reads the seventh.
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) {
      ++dropped;
      continue;
    }
    tris.insert(tris.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (dropped > 0)
    logWarning("mesh collider on \"" + object().name() + "\": " + std::to_string(dropped) +
               " triangles point past its vertices and are left out");
  // Null tells PhysicsWorld that nothing usable is left, and it then makes no collision object for
  // this collider.
  if (tris.empty()) return nullptr;
  return std::make_unique<OwnedTriangleMesh>(std::move(vertices), std::move(tris));
}

}  // namespace dv
