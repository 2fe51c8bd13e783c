#pragma once

#include <functional>

#include "engine/math/mat4.h"
#include "engine/render/mesh.h"

namespace dv {

// Procedural low-poly meshes, one colour each, centred on the origin unless said otherwise.
// Faces are flat shaded: every hard edge has split normals. Sizes are in metres.
struct MeshBuilder {
  using HeightFunction = std::function<float(float x, float z)>;
  using ColorFunction = std::function<Color(Vec3 position, Vec3 normal)>;

  static Mesh box(Vec3 size, Color color);
  // A flat rectangle on y = 0 facing up, size along x and z.
  static Mesh plane(Vec2 size, Color color);
  // Round shapes stand along y; `sides` facets around (at least 3).
  static Mesh cylinder(float radius, float height, int sides, Color color);
  // Base at y = -height / 2, tip at +height / 2.
  static Mesh cone(float radius, float height, int sides, Color color);
  // `rings` bands from pole to pole (at least 2).
  static Mesh sphere(float radius, int sides, int rings, Color color);
  // height is the whole length, tip to tip (at least 2 * radius).
  static Mesh capsule(float radius, float height, int sides, Color color);
  // A grid of cellsX by cellsZ cells over `size` (centred, along x and z) lifted by
  // height(x, z), with smooth normals for gentle shading.
  static Mesh terrain(Vec2 size, int cellsX, int cellsZ, const HeightFunction& height,
                      const ColorFunction& color);
  static Mesh terrain(Vec2 size, int cellsX, int cellsZ, const HeightFunction& height, Color color);

  // Adds `part`, carried by `transform`, to `into`: how a model is built from shapes.
  static void append(Mesh& into, const Mesh& part, const Mat4& transform = Mat4::identity());
  // The same surface with every triangle given its own vertices and face normal.
  static Mesh flatShaded(const Mesh& mesh);
  // The same surface with every edge longer than `longest` halved, again and again: what is
  // worked out per vertex (light, fog) then follows the surface closely. An edge is split by
  // its own length alone, so the two triangles either side of it split it alike, with no
  // cracks between them.
  static Mesh splitLongEdges(const Mesh& mesh, float longest);
};

}  // namespace dv
