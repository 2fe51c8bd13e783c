#include "engine/render/quad_batch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/gl_context.h"
#include "engine/render/shader_sources.h"
#include "engine/render/texture.h"

namespace dv {

namespace {
constexpr int kQuadsPerDraw = 8192;

uint8_t toByte(float c) {
  return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool onWholePixels(float v) {
  return v == std::floor(v);
}

// A quad whose every pixel is wholly in or out of it, with nothing cut away: the shape's
// coverage would be 1 at each pixel it draws.
bool plainRectangle(const Quad2D& q, float fill) {
  const Rect& r = q.rect;
  return !(q.cornerRadius > 0) && fill >= 1 && !q.alphaTexture && q.rotationDegrees == 0 &&
         onWholePixels(r.x) && onWholePixels(r.y) && onWholePixels(r.xMax()) &&
         onWholePixels(r.yMax());
}
// A plain rectangle whose texture's texels land one on each pixel: every pixel's centre is a
// texel's centre, where the nearest texel is what a linear filter gives too.
bool texelForPixel(const Quad2D& q, const Texture& t) {
  auto whole = [](float texels) { return std::fabs(texels - std::round(texels)) < 1e-3f; };
  float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
  return whole(q.uv.x * w) && whole(q.uv.y * h) &&
         std::fabs(q.uv.width * w - q.rect.width) < 1e-3f &&
         std::fabs(q.uv.height * h - q.rect.height) < 1e-3f;
}

// Screen pixels a quad wholly hides, below which drawing is worth cutting away: cut quads cost
// vertices and triangles of their own.
constexpr float kLeastHiddenArea = 1024;

// Where a quad paints its own opaque colour over every pixel whose centre lies there: inside
// the rounded corners where the diagonals cross them, and a pixel in from its edges, where the
// shape's coverage is whole. None when any of it is see-through (a tint, a texel, a glyph's
// coverage, a partial fill), it is turned, or it lies nowhere (not a number).
std::optional<Rect> hiddenBy(const Quad2D& q, float fill, const Texture* texture) {
  if (q.rotationDegrees != 0 || fill < 1 || q.alphaTexture || q.color.a < 1) return std::nullopt;
  const Rect& at = q.rect;
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.xMax()) ||
      !std::isfinite(at.yMax()))
    return std::nullopt;
  if (texture && !texture->opaque()) return std::nullopt;
  float radius = std::clamp(q.cornerRadius, 0.0f, std::min(q.rect.width, q.rect.height) * 0.5f);
  float inset = radius * (1 - 1 / std::sqrt(2.0f)) + 1;
  Rect r{q.rect.x + inset, q.rect.y + inset, q.rect.width - 2 * inset, q.rect.height - 2 * inset};
  if (!(r.width > 0) || !(r.height > 0)) return std::nullopt;
  return r;
}

float area(const Rect& r) {
  return r.width > 0 && r.height > 0 ? r.width * r.height : 0;
}
Rect intersection(const Rect& a, const Rect& b) {
  float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::min(a.xMax(), b.xMax()) - x, std::min(a.yMax(), b.yMax()) - y};
}
}  // namespace

std::optional<Rect> QuadBatch::rectOfQuad(const Vertex* v) {
  // Corners top-left, top-right, bottom-right, bottom-left, as quad() sends them unturned.
  if (v[0].position[1] != v[1].position[1] || v[1].position[0] != v[2].position[0] ||
      v[2].position[1] != v[3].position[1] || v[3].position[0] != v[0].position[0] ||
      !(v[1].position[0] > v[0].position[0]) || !(v[3].position[1] > v[0].position[1]))
    return std::nullopt;
  return Rect{v[0].position[0], v[0].position[1], v[1].position[0] - v[0].position[0],
              v[3].position[1] - v[0].position[1]};
}

void QuadBatch::hide(const Rect& hidden) {
  if (area(hidden) < kLeastHiddenArea) return;
  // Filled from the first quad that is cut; the ones before it are kept as they are.
  std::vector<Vertex> kept;
  std::vector<size_t> flat;
  bool cut = false;
  for (size_t first = 0, nextFlat = 0; first < vertices_.size(); first += 4) {
    const Vertex* v = &vertices_[first];
    bool isFlat = nextFlat < flatQuads_.size() && flatQuads_[nextFlat] == first;
    std::optional<Rect> r = rectOfQuad(v);
    Rect hole = r ? intersection(*r, hidden) : Rect{};
    bool cutThis = area(hole) >= kLeastHiddenArea;
    if (cutThis && !cut) {
      cut = true;
      kept.assign(vertices_.begin(), vertices_.begin() + static_cast<long>(first));
      flat.assign(flatQuads_.begin(), flatQuads_.begin() + static_cast<long>(nextFlat));
    }
    if (isFlat) ++nextFlat;
    if (!cut) continue;
    if (!cutThis) {
      if (isFlat) flat.push_back(kept.size());
      kept.insert(kept.end(), v, v + 4);
      continue;
    }
    // The quad's own attributes at (x, y): everything but the colour and shape runs linearly
    // across it.
    auto at = [&](float x, float y) {
      float s = (x - r->x) / r->width, t = (y - r->y) / r->height;
      Vertex p = v[0];
      p.position[0] = x;
      p.position[1] = y;
      for (int k = 0; k < 2; ++k) {
        p.uv[k] = v[0].uv[k] + s * (v[1].uv[k] - v[0].uv[k]) + t * (v[3].uv[k] - v[0].uv[k]);
        p.local[k] = v[0].local[k] + s * (v[1].local[k] - v[0].local[k]) +
                     t * (v[3].local[k] - v[0].local[k]);
      }
      return p;
    };
    auto keep = [&](float x0, float y0, float x1, float y1) {
      if (!(x1 > x0) || !(y1 > y0)) return;
      if (isFlat) flat.push_back(kept.size());
      for (Vertex p : {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}) kept.push_back(p);
    };
    // What lies around the hole: above and below it across the quad, then beside it.
    keep(r->x, r->y, r->xMax(), hole.y);
    keep(r->x, hole.yMax(), r->xMax(), r->yMax());
    keep(r->x, hole.y, hole.x, hole.yMax());
    keep(hole.xMax(), hole.y, r->xMax(), hole.yMax());
  }
  // A run holds at most a draw's worth, with room for the quad that hides.
  if (!cut || kept.size() > (kQuadsPerDraw - 1) * 4) return;
  vertices_.swap(kept);
  flatQuads_.swap(flat);
}

QuadBatch::~QuadBatch() {
  if (!GlContext::owns(generation_)) return;
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (white_) glDeleteTextures(1, &white_);
  if (nearest_) glDeleteSamplers(1, &nearest_);
}

bool QuadBatch::init() {
  if (!program_.build("quad", shaders::kQuadVertex, shaders::kQuadFragment) ||
      !plainProgram_.build("plain quad", shaders::kQuadVertex, shaders::kQuadPlainFragment))
    return false;
  generation_ = GlContext::generation();
  screenLocation_ = program_.location("uScreen");
  plainScreenLocation_ = plainProgram_.location("uScreen");
  for (ShaderProgram* p : {&program_, &plainProgram_}) {
    p->use();
    p->set("uTexture", 0);
  }

  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenSamplers(1, &nearest_);
  glSamplerParameteri(nearest_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(nearest_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  std::vector<uint32_t> indices;
  indices.reserve(kQuadsPerDraw * 6);
  for (uint32_t q = 0; q < kQuadsPerDraw; ++q)
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean norm, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, norm, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
  attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local));
  attribute(4, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, halfSize));
  attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape));
  glBindVertexArray(0);
  return true;
}

void QuadBatch::begin(int width, int height, RenderStats* stats) {
  width_ = width;
  height_ = height;
  drawing_ = program_.valid() && GlContext::owns(generation_);
  stats_ = stats;
  vertices_.clear();
  flatQuads_.clear();
  run_.reset();
  runPlain_ = runOpaque_ = runTexelForPixel_ = true;
  if (!drawing_) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour blends over; alpha accumulates coverage so the picture stays opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);
  plainProgram_.use();
  glUniform2f(plainScreenLocation_, static_cast<float>(width), static_cast<float>(height));
  program_.use();
  glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
}

void QuadBatch::end() {
  if (!drawing_) return;
  flush();
  run_.reset();
  glDisable(GL_BLEND);
  drawing_ = false;
}

void QuadBatch::useTexture(const std::shared_ptr<Texture>& texture) {
  if (texture == run_) return;
  if (!texture) {
    // Flat quads stay on a texture with a white point; after a picture they start a run.
    if (run_->whitePoint()) return;
    flush();
    run_.reset();
    return;
  }
  std::optional<Vec2> white = texture->whitePoint();
  if (!run_ && white) {
    for (size_t first : flatQuads_)
      for (size_t i = first; i < first + 4; ++i) {
        vertices_[i].uv[0] = white->x;
        vertices_[i].uv[1] = white->y;
      }
    flatQuads_.clear();
  } else {
    flush();
  }
  run_ = texture;
}

void QuadBatch::quad(const Quad2D& q) {
  if (!drawing_) return;
  if (!(q.rect.width > 0) || !(q.rect.height > 0)) return;
  // A see-through quad (a cover faded out) would cost its pixels and show nothing.
  if (!(q.color.a > 0)) return;
  float fill = std::isnan(q.fill) ? 0.0f : std::clamp(q.fill, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (vertices_.size() >= kQuadsPerDraw * 4) flush();
  // A texture without GL (its context has closed) draws as white, like no texture.
  const std::shared_ptr<Texture> none;
  const std::shared_ptr<Texture>& texture = q.texture && q.texture->glTexture() ? q.texture : none;
  if (std::optional<Rect> hidden = hiddenBy(q, fill, texture.get())) hide(*hidden);
  useTexture(texture);
  Rect uvRect = q.uv;
  if (!texture) {
    if (run_) {
      Vec2 white = *run_->whitePoint();
      uvRect = {white.x, white.y, 0, 0};
    } else {
      flatQuads_.push_back(vertices_.size());
    }
  }

  Vec2 c = q.rect.center();
  float hx = q.rect.width * 0.5f, hy = q.rect.height * 0.5f;
  // Clockwise on screen, whose y grows downwards.
  float a = q.rotationDegrees * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
  const Vec2 local[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  const Vec2 uv[4] = {{uvRect.x, uvRect.y},
                      {uvRect.xMax(), uvRect.y},
                      {uvRect.xMax(), uvRect.yMax()},
                      {uvRect.x, uvRect.yMax()}};
  runPlain_ = runPlain_ && plainRectangle(q, fill);
  runOpaque_ = runOpaque_ && runPlain_ && q.color.a >= 1 && (!run_ || run_->opaque());
  runTexelForPixel_ = runTexelForPixel_ && runPlain_ && texture && texelForPixel(q, *texture);
  float axis = static_cast<float>(std::clamp(q.fillAxis, 0, 2));
  uint8_t color[4] = {toByte(q.color.r), toByte(q.color.g), toByte(q.color.b), toByte(q.color.a)};
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.position[0] = c.x + local[i].x * cs - local[i].y * sn;
    v.position[1] = c.y + local[i].x * sn + local[i].y * cs;
    v.uv[0] = uv[i].x;
    v.uv[1] = uv[i].y;
    std::copy(color, color + 4, v.color);
    v.local[0] = local[i].x;
    v.local[1] = local[i].y;
    v.halfSize[0] = hx;
    v.halfSize[1] = hy;
    v.shape[0] = std::max(q.cornerRadius, 0.0f);
    v.shape[1] = fill;
    v.shape[2] = axis;
    v.shape[3] = q.alphaTexture ? 1.0f : 0.0f;
    vertices_.push_back(v);
  }
}

void QuadBatch::flush() {
  flatQuads_.clear();
  if (vertices_.empty()) return;
  (runPlain_ ? plainProgram_ : program_).use();
  // Blending an opaque run over what lies below changes nothing but its cost.
  bool opaque = runOpaque_;
  // One texel looked up where a linear filter would blend four (software GL pays for each).
  bool nearest = runTexelForPixel_;
  runPlain_ = runOpaque_ = runTexelForPixel_ = true;
  if (opaque) glDisable(GL_BLEND);
  if (nearest) glBindSampler(0, nearest_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, run_ ? run_->glTexture() : white_);
  GLsizei quads = static_cast<GLsizei>(vertices_.size() / 4);
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  if (opaque) glEnable(GL_BLEND);
  if (nearest) glBindSampler(0, 0);
  if (stats_) stats_->addDraw(quads * 2);
  vertices_.clear();
}

}  // namespace dv
