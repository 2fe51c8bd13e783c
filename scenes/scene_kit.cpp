/*
 * Helpers for building scenes from code: some make meshes, others turn meshes into objects with
 * renderers and colliders. solid is the base of the shape builders, as prism and extrude only list
 * faces and leave normals and winding to it. meshObject puts a mesh into the world, and solidBox
 * adds a collider to that. Colour travels in the vertices, so these objects share one white
 * material from the cache in material.
 */
#include "scenes/scene_kit.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace dv::kit {

std::shared_ptr<Material> material(Color color, bool lit) {
  // Lives as long as the program, so equal colour and lighting give the same Material; altering a
  // returned one alters it for every holder.
  static std::map<std::tuple<float, float, float, float, bool>, std::shared_ptr<Material>> cache;
  auto key = std::make_tuple(color.r, color.g, color.b, color.a, lit);
  auto& m = cache[key];
  if (!m) {
    m = Material::make(color, lit);
    m->blended = color.a < 1;
  }
  return m;
}

void part(Mesh& into, const Mesh& shape, Vec3 at, Vec3 degrees, Vec3 scale) {
  MeshBuilder::append(into, shape, Mat4::trs(at, Quat::euler(degrees), scale));
}

// Faces may list their corners in either direction, but should be flat and convex, and the first
// three corners must not lie on one line, since they give the normal. Corners are not shared
// between faces, which keeps the edges sharp.
Mesh solid(const std::vector<std::vector<Vec3>>& faces, Color color) {
  Vec3 centre;
  int corners = 0;
  for (const auto& f : faces)
    for (Vec3 p : f) {
      centre += p;
      ++corners;
    }
  // The mean of all corners serves as a point inside the solid; the max keeps an empty list from
  // dividing by zero.
  centre = centre / static_cast<float>(std::max(corners, 1));
  Mesh m;
  for (const auto& f : faces) {
    if (f.size() < 3) continue;
    Vec3 n = cross(f[1] - f[0], f[2] - f[0]).normalized();
    Vec3 mid;
    for (Vec3 p : f) mid += p / static_cast<float>(f.size());
    // A normal pointing towards the centre is turned round, and the winding below is reversed with
    // it so that the two agree.
    bool flip = dot(n, mid - centre) < 0;
    if (flip) n = -n;
    auto first = static_cast<uint32_t>(m.positions.size());
    for (Vec3 p : f) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.colors.push_back(color);
      m.uvs.push_back({0, 0});
    }
    // A fan from the first corner: a quad gives (0, 1, 2) and (0, 2, 3), or (0, 2, 1) and (0, 3,
    // 2) when flipped.
    for (uint32_t k = 1; k + 1 < f.size(); ++k) {
      if (flip)
        m.indices.insert(m.indices.end(), {first, first + k + 1, first + k});
      else
        m.indices.insert(m.indices.end(), {first, first + k, first + k + 1});
    }
  }
  m.changed();
  return m;
}

Mesh prism(float length, float width, float height, Color color) {
  float x = length * 0.5f, z = width * 0.5f;
  // The ridge runs along x above the middle of the base, which lies at y = 0: length 10 and height
  // 2 put it from x = -5 to 5 at y = 2.
  Vec3 ridge0{-x, height, 0}, ridge1{x, height, 0};
  return solid({{{-x, 0, -z}, {x, 0, -z}, ridge1, ridge0},
                {{-x, 0, z}, {x, 0, z}, ridge1, ridge0},
                {{-x, 0, -z}, {-x, 0, z}, ridge0},
                {{x, 0, -z}, {x, 0, z}, ridge1},
                {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}}},
               color);
}

// Needs at least three corners, a convex outline and a positive thickness, because solid decides
// what faces outwards from the mean of the corners.
Mesh extrude(const std::vector<Vec2>& outline, float thickness, Color top, Color sides) {
  std::vector<Vec3> low, high;
  for (Vec2 p : outline) {
    low.push_back({p.x, 0, p.y});
    high.push_back({p.x, thickness, p.y});
  }
  std::vector<std::vector<Vec3>> walls;
  for (size_t i = 0; i < outline.size(); ++i) {
    size_t j = (i + 1) % outline.size();
    walls.push_back({low[i], low[j], high[j], high[i]});
  }
  walls.push_back(low);
  Mesh m = solid(walls, sides);
  // The top alone, with its own colour: the first face of a slab whose other face is below.
  Mesh cap = solid({high, low}, top);
  Mesh up;
  size_t n = outline.size();
  // solid writes faces in order, so the top owns the first n vertices and n - 2 triangles: 4
  // vertices and 6 indices for a square.
  up.positions.assign(cap.positions.begin(), cap.positions.begin() + n);
  up.normals.assign(cap.normals.begin(), cap.normals.begin() + n);
  up.colors.assign(cap.colors.begin(), cap.colors.begin() + n);
  up.uvs.assign(cap.uvs.begin(), cap.uvs.begin() + n);
  up.indices.assign(cap.indices.begin(), cap.indices.begin() + (n - 2) * 3);
  up.changed();
  MeshBuilder::append(m, up);
  return m;
}

// Copies the tree from source down, depth first, with names, local transforms and mesh renderers;
// colliders and other behaviours are left behind. The parent must lie outside source, or the copy
// joins the children being walked.
SceneObject& copyLook(World& world, const SceneObject& source, SceneObject* parent) {
  SceneObject& o = world.createObject(source.name(), parent);
  o.transform().setLocalPosition(source.transform().localPosition());
  o.transform().setLocalRotation(source.transform().localRotation());
  o.transform().setLocalScale(source.transform().localScale());
  if (const auto* r = source.get<MeshRenderer>())
    o.addBehaviour<MeshRenderer>(r->mesh, r->material, r->castShadows);
  for (const SceneObject* child : source.children()) copyLook(world, *child, &o);
  return o;
}

SceneObject& meshObject(World& world, SceneObject* parent, std::string name, Mesh mesh,
                        Vec3 position, float yawDegrees, bool castShadows) {
  SceneObject& o = world.createObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  o.transform().setLocalRotation(Quat::euler(0, yawDegrees, 0));
  // Light and fog are worked out at the corners: a long floor or road gets corners often
  // enough that they follow it. Colours live in the vertices; the material stays white so
  // that parts can share it.
  constexpr float kLongestEdge = 24;
  // The white material is the cached one, so tinting it through one object would tint them all.
  o.addBehaviour<MeshRenderer>(
      std::make_shared<Mesh>(MeshBuilder::splitLongEdges(mesh, kLongestEdge)), material({1, 1, 1}),
      castShadows);
  return o;
}

// Takes the middle of the underside: base y = 0 and height 3 put the object's origin at y = 1.5,
// which centres the collider on the mesh.
SceneObject& solidBox(World& world, SceneObject* parent, std::string name, Vec3 base, Vec3 size,
                      Color color, float yawDegrees) {
  Mesh box = MeshBuilder::box(size, color);
  SceneObject& o = meshObject(world, parent, std::move(name), std::move(box),
                              base + Vec3{0, size.y * 0.5f, 0}, yawDegrees);
  o.addBehaviour<BoxCollider>(size);
  return o;
}

// Unlike solidBox, this takes the centre of the box itself, and it adds no renderer, so nothing is
// drawn.
SceneObject& triggerBox(World& world, SceneObject* parent, std::string name, Vec3 centre,
                        Vec3 size) {
  SceneObject& o = world.createObject(std::move(name), parent);
  o.transform().setLocalPosition(centre);
  auto& box = o.addBehaviour<BoxCollider>(size);
  box.setTrigger(true);
  return o;
}

}  // namespace dv::kit
