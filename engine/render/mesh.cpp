/*
 * Turns editable vertex arrays into a GPU vertex array on demand and owns the GL objects behind
 * it. An edit marks the bounds and the GPU copy stale, and each is rebuilt when next asked for.
 * That cached state is mutable and unlocked, so even const calls may upload or delete and must not
 * run on several threads at once. GL names are used or deleted only while the context generation
 * they were made in is current.
 */
#include "engine/render/mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace dv {

namespace {
// The interleaved layout the mesh shaders read (attribute locations 0..3).
struct GpuVertex {
  float position[3];
  float normal[3];
  float color[4];  // linear: the vertex shader needs no power to light it
  float uv[2];
};

float toLinear(float c) {
  // Approximates the sRGB curve: 0.5 becomes about 0.22. The clamp comes first because pow of a
  // negative base with this exponent is not a number.
  return std::pow(std::clamp(c, 0.0f, 1.0f), 2.2f);
}
}  // namespace

// Copies the arrays alone. The new mesh starts stale and without GL names, so two meshes never own
// the same buffers.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions),
      normals(o.normals),
      colors(o.colors),
      uvs(o.uvs),
      indices(o.indices) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  positions = o.positions;
  normals = o.normals;
  colors = o.colors;
  uvs = o.uvs;
  indices = o.indices;
  // This mesh keeps its own GL objects; the next glVertexArray() refills them from the copied
  // arrays.
  changed();
  return *this;
}

Mesh::Mesh(Mesh&& o) noexcept
    : positions(std::move(o.positions)),
      normals(std::move(o.normals)),
      colors(std::move(o.colors)),
      uvs(std::move(o.uvs)),
      indices(std::move(o.indices)),
      bounds_(o.bounds_),
      boundsStale_(o.boundsStale_),
      gpuStale_(o.gpuStale_),
      vao_(o.vao_),
      vbo_(o.vbo_),
      ibo_(o.ibo_),
      generation_(o.generation_) {
  // Ownership has moved here, so the source must forget the names or its destructor would delete
  // them.
  o.vao_ = o.vbo_ = o.ibo_ = 0;
  o.changed();
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this == &o) return *this;
  // Must come before the names are overwritten, or the old GL objects would leak.
  releaseGpu();
  positions = std::move(o.positions);
  normals = std::move(o.normals);
  colors = std::move(o.colors);
  uvs = std::move(o.uvs);
  indices = std::move(o.indices);
  bounds_ = o.bounds_;
  boundsStale_ = o.boundsStale_;
  gpuStale_ = o.gpuStale_;
  vao_ = o.vao_;
  vbo_ = o.vbo_;
  ibo_ = o.ibo_;
  generation_ = o.generation_;
  o.vao_ = o.vbo_ = o.ibo_ = 0;
  o.changed();
  return *this;
}

Mesh::~Mesh() {
  releaseGpu();
}

void Mesh::changed() {
  boundsStale_ = true;
  gpuStale_ = true;
}

const Bounds& Mesh::bounds() const {
  if (boundsStale_) {
    bounds_ = Bounds{};
    for (Vec3 p : positions) bounds_.include(p);
    boundsStale_ = false;
  }
  return bounds_;
}

void Mesh::releaseGpu() const {
  if (GlContext::owns(generation_)) {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
  }
  vao_ = vbo_ = ibo_ = 0;
  gpuStale_ = true;
}

uint32_t Mesh::glVertexArray() const {
  if (!GlContext::current()) return 0;
  if (vao_ && !GlContext::owns(generation_)) {  // made in a context that has closed
    vao_ = vbo_ = ibo_ = 0;
    gpuStale_ = true;
  }
  // After a failed upload vao_ stays 0 until the next change.
  if (!gpuStale_) return vao_;
  gpuStale_ = false;
  if (positions.empty() || indices.empty()) return 0;
  // Indices that point past the vertices would read outside the buffer.
  for (uint32_t index : indices)
    if (index >= positions.size()) {
      logError("mesh index " + std::to_string(index) + " is past its " +
               std::to_string(positions.size()) + " vertices; the mesh is not drawn");
      // Dropping the old upload makes later calls return 0 too. releaseGpu() sets the stale flag,
      // so it is cleared again afterwards; otherwise each call would rescan the indices and log
      // the same error.
      releaseGpu();
      gpuStale_ = false;
      return 0;
    }

  std::vector<GpuVertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    GpuVertex& v = vertices[i];
    v.position[0] = positions[i].x;
    v.position[1] = positions[i].y;
    v.position[2] = positions[i].z;
    Vec3 n = i < normals.size() ? normals[i] : Vec3::up();
    v.normal[0] = n.x;
    v.normal[1] = n.y;
    v.normal[2] = n.z;
    Color c = i < colors.size() ? colors[i] : Color{};
    v.color[0] = toLinear(c.r);
    v.color[1] = toLinear(c.g);
    v.color[2] = toLinear(c.b);
    v.color[3] = std::clamp(c.a, 0.0f, 1.0f);
    Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
  }

  // The names survive later edits, which only refill the buffers; the generation is recorded when
  // they are made.
  if (!vao_) {
    generation_ = GlContext::generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(GpuVertex), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it has to be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
               GL_STATIC_DRAW);
  auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal));
  attribute(2, 4, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, color));
  attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv));
  glBindVertexArray(0);
  return vao_;
}

}  // namespace dv
