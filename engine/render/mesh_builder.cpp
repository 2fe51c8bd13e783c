/*
 * Builds triangle meshes from formulas and reworks existing ones. Flat faces go through
 * FaceWriter; round shapes pass a profile of (radius, y) points to lathe, which stacks bands of
 * faces, and open ends are closed with discs. Terrain shares its grid vertices between cells
 * instead, for smooth shading. The functions that take a finished mesh fill in attribute arrays
 * that are too short, and drop or keep triangles by their indices. Corner order matters
 * throughout, since it decides both the face normal and which side is the front.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace dv {

namespace {

// Appends flat faces to a mesh: each face gets its own vertices and normal.
class FaceWriter {
 public:
  FaceWriter(Mesh& mesh, Color color) : mesh_(mesh), color_(color) {}

  // A planar polygon (3 or 4 corners) turning clockwise seen from outside.
  void face(std::initializer_list<Vec3> corners, std::initializer_list<Vec2> uvs = {}) {
    const Vec3* p = corners.begin();
    Vec3 n = cross(p[1] - p[0], p[2] - p[0]).normalized();
    // The first three corners may coincide or lie on a line; a quad then takes its normal from its
    // other triangle, corners 0, 2 and 3.
    if (corners.size() == 4 && n.lengthSquared() == 0)
      n = cross(p[2] - p[0], p[3] - p[0]).normalized();
    uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    // Texture coordinates count only when there is one per corner; otherwise all are zero.
    const Vec2* uv = uvs.size() == corners.size() ? uvs.begin() : nullptr;
    for (size_t i = 0; i < corners.size(); ++i) {
      mesh_.positions.push_back(p[i]);
      mesh_.normals.push_back(n);
      mesh_.colors.push_back(color_);
      mesh_.uvs.push_back(uv ? uv[i] : Vec2{});
    }
    // A fan from the first corner: four corners give triangles 0 1 2 and 0 2 3.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
      mesh_.indices.push_back(base);
      mesh_.indices.push_back(base + i);
      mesh_.indices.push_back(base + i + 1);
    }
  }

  // A rectangle around `center` spanning +-u and +-v; it faces along cross(u, v).
  void rect(Vec3 center, Vec3 u, Vec3 v) {
    // u and v are half extents. The first two edges are 2u and 2v, so the face normal follows
    // cross(u, v). The texture's second coordinate runs from 1 at the -v edge to 0 at the +v edge.
    face({center - u - v, center + u - v, center + u + v, center - u + v},
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
  }

 private:
  // Held by reference, so the mesh must outlive the writer.
  Mesh& mesh_;
  Color color_;
};

Vec3 around(float radius, float y, int i, int sides) {
  // Angle 0 at +z, increasing towards +x.
  float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
  // With 4 sides, i = 1 is a quarter turn and lands on +x. i = sides comes back to the start,
  // apart from rounding.
  return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A band of quads between two rings of the same shape (a ring of radius 0 makes triangles).
void band(FaceWriter& w, float r0, float y0, float r1, float y1, int sides) {
  // When one ring is a point, two corners of the quad meet there, so a single triangle per side
  // covers the gap.
  for (int i = 0; i < sides; ++i) {
    Vec3 a = around(r0, y0, i, sides), b = around(r0, y0, i + 1, sides);
    Vec3 c = around(r1, y1, i + 1, sides), d = around(r1, y1, i, sides);
    // Along the ring towards +x, then up: clockwise seen from outside.
    if (r1 <= 1e-6f)
      w.face({a, b, c});
    else if (r0 <= 1e-6f)
      w.face({a, c, d});
    else
      w.face({a, b, c, d});
  }
}

// A fan around the centre. Corners c, a, b turn from +z towards +x, whose cross product is +y;
// swapping a and b makes the disc face down.
void disc(FaceWriter& w, float radius, float y, int sides, bool up) {
  for (int i = 0; i < sides; ++i) {
    Vec3 c{0, y, 0}, a = around(radius, y, i, sides), b = around(radius, y, i + 1, sides);
    if (up)
      w.face({c, a, b});
    else
      w.face({c, b, a});
  }
}

// A round shape through (radius, y) profile points from bottom to top.
Mesh lathe(const std::vector<Vec2>& profile, int sides, Color color) {
  // The profile must run upwards: going down would reverse the corner order and turn the faces
  // inwards. The ends are left open unless their radius is 0.
  Mesh m;
  FaceWriter w(m, color);
  sides = std::max(sides, 3);
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    band(w, profile[k].x, profile[k].y, profile[k + 1].x, profile[k + 1].y, sides);
  m.changed();
  return m;
}

}  // namespace

Mesh MeshBuilder::box(Vec3 size, Color color) {
  Mesh m;
  FaceWriter w(m, color);
  // Half the size, because rect reaches both ways from its centre. Six rects with corners of their
  // own make 24 vertices and 12 triangles.
  Vec3 h = size * 0.5f;
  Vec3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
  // Each rectangle's u, v make cross(u, v) point out of its face.
  w.rect(x, -z, y);
  w.rect(-x, z, y);
  w.rect(z, x, y);
  w.rect(-z, -x, y);
  w.rect(y, x, -z);
  w.rect(-y, x, z);
  m.changed();
  return m;
}

Mesh MeshBuilder::plane(Vec2 size, Color color) {
  Mesh m;
  FaceWriter w(m, color);
  // v points to -z because cross(+x, -z) is +y, which makes the plane face up.
  w.rect({}, {size.x * 0.5f, 0, 0}, {0, 0, -size.y * 0.5f});
  m.changed();
  return m;
}

Mesh MeshBuilder::cylinder(float radius, float height, int sides, Color color) {
  float h = height * 0.5f;
  Mesh m = lathe({{radius, -h}, {radius, h}}, sides, color);
  FaceWriter w(m, color);
  // lathe raises the side count to 3 itself; the discs need the same minimum for their rims to
  // meet the wall.
  disc(w, radius, h, std::max(sides, 3), true);
  disc(w, radius, -h, std::max(sides, 3), false);
  m.changed();
  return m;
}

Mesh MeshBuilder::cone(float radius, float height, int sides, Color color) {
  float h = height * 0.5f;
  // The top radius of 0 makes the wall single triangles meeting at the tip, so only the base needs
  // a disc.
  Mesh m = lathe({{radius, -h}, {0, h}}, sides, color);
  FaceWriter w(m, color);
  disc(w, radius, -h, std::max(sides, 3), false);
  m.changed();
  return m;
}

Mesh MeshBuilder::sphere(float radius, int sides, int rings, Color color) {
  rings = std::max(rings, 2);
  std::vector<Vec2> profile;
  for (int k = 0; k <= rings; ++k) {
    float a = kPi * static_cast<float>(k) / static_cast<float>(rings);  // from the bottom pole
    profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
  }
  // Rounding leaves the sine of half a turn slightly off 0. Exact zeros make both poles true
  // points, which band closes with triangles.
  profile.front().x = profile.back().x = 0;
  return lathe(profile, sides, color);
}

Mesh MeshBuilder::capsule(float radius, float height, int sides, Color color) {
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5, with tips at -1 and 1.
  // A height below 2 * radius gives 0, leaving a sphere.
  float body = std::max(height - 2 * radius, 0.0f) * 0.5f;
  int capRings = std::max(std::max(sides, 3) / 4, 2);
  std::vector<Vec2> profile;
  for (int k = 0; k <= capRings; ++k) {
    float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({radius * std::sin(a), -body - radius * std::cos(a)});
  }
  // The lower cap ended at full radius and this one starts there, so the band between the two
  // loops is the straight wall.
  for (int k = 0; k <= capRings; ++k) {
    float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), body + radius * std::sin(a)});
  }
  profile.front().x = profile.back().x = 0;
  return lathe(profile, sides, color);
}

Mesh MeshBuilder::terrain(Vec2 size, int cellsX, int cellsZ, const HeightFunction& height,
                          const ColorFunction& color) {
  Mesh m;
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  float dx = size.x / static_cast<float>(cellsX), dz = size.y / static_cast<float>(cellsZ);
  float x0 = -size.x * 0.5f, z0 = -size.y * 0.5f;
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      float x = x0 + dx * static_cast<float>(i), z = z0 + dz * static_cast<float>(j);
      // The normal below is (-slope x, 1, -slope z) multiplied by 2 * dx, which leaves dx / dz on
      // the z term. For height = x and dx = 1 it is (-2, 2, 0) before normalizing. Border vertices
      // sample height one cell outside the terrain, so the function must accept such points.
      Vec3 p{x, height(x, z), z};
      // Central differences of the height field, one cell each way.
      Vec3 n = Vec3{height(x - dx, z) - height(x + dx, z), 2 * dx,
                    (height(x, z - dz) - height(x, z + dz)) * dx / dz}
                   .normalized();
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.colors.push_back(color(p, n));
      m.uvs.push_back({static_cast<float>(i) / static_cast<float>(cellsX),
                       1 - static_cast<float>(j) / static_cast<float>(cellsZ)});
    }
  // A row holds cellsX + 1 vertices: with cellsX = 2, at(1, 1) is 4.
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cellsX + 1) + i); };
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      uint32_t p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
      // Both triangles share the p10 to p01 diagonal and turn from +z towards +x, so they face up.
      m.indices.insert(m.indices.end(), {p00, p01, p10, p10, p01, p11});
    }
  m.changed();
  return m;
}

Mesh MeshBuilder::terrain(Vec2 size, int cellsX, int cellsZ, const HeightFunction& height,
                          Color color) {
  return terrain(size, cellsX, cellsZ, height, [color](Vec3, Vec3) { return color; });
}

void MeshBuilder::append(Mesh& into, const Mesh& part, const Mat4& t) {
  uint32_t base = static_cast<uint32_t>(into.positions.size());
  // Normals go through the inverse transpose, so that scaled shapes keep them upright.
  Mat4 normalMatrix = t.inverse().transposed();
  // Determinant of the upper 3x3 part; a scale of (-1, 1, 1) gives -1.
  float det = t.at(0, 0) * (t.at(1, 1) * t.at(2, 2) - t.at(1, 2) * t.at(2, 1)) -
              t.at(0, 1) * (t.at(1, 0) * t.at(2, 2) - t.at(1, 2) * t.at(2, 0)) +
              t.at(0, 2) * (t.at(1, 0) * t.at(2, 1) - t.at(1, 1) * t.at(2, 0));
  // A mirroring transform turns the corners the other way round.
  bool mirrored = det < 0;
  // Pad arrays the existing mesh left short, so that all stay parallel.
  into.normals.resize(base, Vec3::up());
  // resize also cuts an array that is longer than the positions, so the new entries start exactly
  // at base.
  into.colors.resize(base, Color{});
  into.uvs.resize(base, Vec2{});
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(t.transformPoint(part.positions[i]));
    Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3::up();
    into.normals.push_back(normalMatrix.transformDirection(n).normalized());
    into.colors.push_back(i < part.colors.size() ? part.colors[i] : Color{});
    into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
  }
  for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
    // Swapping two corners restores the front side that the mirroring reversed.
    if (mirrored) std::swap(b, c);
    into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
  }
  into.changed();
}

Mesh MeshBuilder::flatShaded(const Mesh& mesh) {
  Mesh m;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t k[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    // A triangle with an index past the vertices is left out, as there is no position to read.
    if (k[0] >= mesh.positions.size() || k[1] >= mesh.positions.size() ||
        k[2] >= mesh.positions.size())
      continue;
    Vec3 a = mesh.positions[k[0]], b = mesh.positions[k[1]], c = mesh.positions[k[2]];
    Vec3 n = cross(b - a, c - a).normalized();
    for (uint32_t v : k) {
      m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
      m.positions.push_back(mesh.positions[v]);
      m.normals.push_back(n);
      m.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : Color{});
      m.uvs.push_back(v < mesh.uvs.size() ? mesh.uvs[v] : Vec2{});
    }
  }
  m.changed();
  return m;
}

Mesh MeshBuilder::splitLongEdges(const Mesh& mesh, float longest) {
  // Written as a negation so that NaN is caught too. Without a usable limit the mesh comes back
  // unchanged.
  if (!(longest > 0) || !std::isfinite(longest)) return mesh;
  Mesh m;
  m.positions = mesh.positions;
  size_t n = m.positions.size();
  m.normals = mesh.normals;
  m.normals.resize(n, Vec3::up());
  m.colors = mesh.colors;
  m.colors.resize(n, Color{});
  m.uvs = mesh.uvs;
  m.uvs.resize(n, Vec2{});
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> middles;
  auto middle = [&](uint32_t a, uint32_t b) {
    // The smaller index goes first, so the neighbouring triangle, which runs along the edge the
    // other way, finds the same middle vertex.
    auto key = std::minmax(a, b);
    auto [it, added] = middles.try_emplace({key.first, key.second}, 0);
    if (added) {
      it->second = static_cast<uint32_t>(m.positions.size());
      m.positions.push_back((m.positions[a] + m.positions[b]) * 0.5f);
      m.normals.push_back((m.normals[a] + m.normals[b]).normalized());
      m.colors.push_back(lerp(m.colors[a], m.colors[b], 0.5f));
      m.uvs.push_back((m.uvs[a] + m.uvs[b]) * 0.5f);
    }
    return it->second;
  };
  // A stack of pieces still to check; each source triangle is split completely before the next.
  // With longest = 3 an edge of 10 goes to 5, then 2.5, ending as four parts.
  std::vector<std::array<uint32_t, 3>> todo;
  // Triangles are split in the order they turn, so every part faces as the whole did.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::array<uint32_t, 3> t{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    if (t[0] >= n || t[1] >= n || t[2] >= n) continue;
    todo.push_back(t);
    while (!todo.empty()) {
      auto [a, b, c] = todo.back();
      todo.pop_back();
      auto isLong = [&](uint32_t p, uint32_t q) {
        float d = distance(m.positions[p], m.positions[q]);
        // An infinite length would stay too long however often it was halved, so it counts as
        // short and the loop can end.
        return d > longest && std::isfinite(d);
      };
      bool ab = isLong(a, b), bc = isLong(b, c), ca = isLong(c, a);
      int count = ab + bc + ca;
      if (count == 0) {
        m.indices.insert(m.indices.end(), {a, b, c});
      } else if (count == 3) {
        // Three corner triangles and one in the middle, each with edges half as long.
        uint32_t mab = middle(a, b), mbc = middle(b, c), mca = middle(c, a);
        todo.push_back({a, mab, mca});
        todo.push_back({mab, b, mbc});
        todo.push_back({mca, mbc, c});
        todo.push_back({mab, mbc, mca});
      } else {
        // Turn the corners so that the split edges are the first (one split) or the last two.
        if (count == 1) {
          while (!isLong(a, b)) std::tie(a, b, c) = std::tuple(b, c, a);
          uint32_t mid = middle(a, b);
          todo.push_back({a, mid, c});
          todo.push_back({mid, b, c});
        } else {
          while (isLong(a, b)) std::tie(a, b, c) = std::tuple(b, c, a);
          // c is now the corner between the two long edges. It is cut off, and the remaining
          // four-sided part is divided from a to mbc; that new edge is measured when its triangles
          // are popped.
          uint32_t mbc = middle(b, c), mca = middle(c, a);
          todo.push_back({mbc, c, mca});
          todo.push_back({a, b, mbc});
          todo.push_back({a, mbc, mca});
        }
      }
    }
  }
  m.changed();
  return m;
}

}  // namespace dv
