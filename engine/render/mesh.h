#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/bounds.h"

namespace dv {

// Triangle geometry, shared by the renderers that show it. Every vertex has a position, a
// normal, a colour (sRGB, multiplied by the material's colour) and a texture coordinate;
// `indices` lists three vertices per triangle. A triangle is front facing when its corners
// turn clockwise as seen from outside, which makes cross(b - a, c - a) point outwards.
// After editing the arrays call changed(), so that the bounds and the GPU copy follow.
class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;

  Mesh() = default;
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();

  void changed();
  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  // In the mesh's own space.
  const Bounds& bounds() const;

  // The vertex array holding this mesh on the GPU, uploaded on first use after a change;
  // 0 without a GL context or for an empty mesh.
  uint32_t glVertexArray() const;

 private:
  void releaseGpu() const;

  mutable Bounds bounds_;
  mutable bool boundsStale_ = true;
  mutable bool gpuStale_ = true;
  mutable uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  mutable uint32_t generation_ = 0;
};

}  // namespace dv
