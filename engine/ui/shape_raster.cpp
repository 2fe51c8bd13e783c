/*
 * Paints antialiased shapes described by signed distance functions. The shape builders return
 * closures that hold their parameters by value, so a shape can outlive the call that made it.
 * ShapeRaster samples such a closure at the pixel centres, turns distance into coverage, and
 * blends that into its shade and alpha planes; fills and cuts therefore act in call order. rgba()
 * converts the planes to bytes at the end.
 */
#include "engine/ui/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 turn(Vec2 p, float degrees) {
  float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}
}  // namespace

namespace shape {

ShapeDistance circle(Vec2 c, float r) {
  return [=](Vec2 p) { return (p - c).length() - r; };
}

ShapeDistance ring(Vec2 c, float r, float t) {
  return [=](Vec2 p) { return std::fabs((p - c).length() - r) - t / 2; };
}

ShapeDistance arc(Vec2 c, float r, float t, float a0, float a1) {
  Vec2 e0 = c + Vec2{std::cos(a0 * kDeg2Rad), std::sin(a0 * kDeg2Rad)} * r;
  Vec2 e1 = c + Vec2{std::cos(a1 * kDeg2Rad), std::sin(a1 * kDeg2Rad)} * r;
  return [=](Vec2 p) {
    Vec2 q = p - c;
    float a = std::atan2(q.y, q.x) * kRad2Deg;
    // Adding 720 before the remainder keeps angles positive. For an arc from 300 to 420, a point
    // at 10 degrees gives 430, so 70, within the sweep of 120. A sweep of exactly 360 folds to 0,
    // so a full circle needs ring().
    float rel = std::fmod(a - a0 + 720.f, 360.f);
    if (rel <= std::fmod(a1 - a0 + 720.f, 360.f)) return std::fabs(q.length() - r) - t / 2;
    // Beyond the sweep the nearer end point decides, which gives the round ends.
    return std::min((p - e0).length(), (p - e1).length()) - t / 2;
  };
}

ShapeDistance box(Vec2 c, Vec2 h, float cr) {
  return [=](Vec2 p) {
    // The box is shrunk by the corner radius and the final subtraction grows it back, rounding the
    // corners. The first term measures outside the shrunken box, the second the depth inside it.
    Vec2 q{std::fabs(p.x - c.x) - h.x + cr, std::fabs(p.y - c.y) - h.y + cr};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.f) - cr;
  };
}

ShapeDistance turnedBox(Vec2 c, Vec2 h, float degrees) {
  auto b = box({0, 0}, h);
  // Turns the point back instead of turning the box, so the plain box distance can be reused.
  return [=](Vec2 p) { return b(turn(p - c, -degrees)); };
}

ShapeDistance segment(Vec2 a, Vec2 b, float w) {
  return [=](Vec2 p) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor covers a segment whose ends coincide: t becomes 0 and the shape a
    // disc.
    float t = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.f, 1.f);
    return (pa - ba * t).length() - w;
  };
}

ShapeDistance polygon(std::vector<Vec2> v, float rounding) {
  return [v = std::move(v), rounding](Vec2 p) {
    // Needs at least one point. Distances stay squared until the end to save a root per edge.
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
      Vec2 e = v[j] - v[i], w = p - v[i];
      Vec2 b = w - e * std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.f, 1.f);
      d = std::min(d, dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // An edge crossed by the point's horizontal ray flips the sign, so an odd number of
      // crossings means inside, whichever way the points run.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d) - rounding;
  };
}

ShapeDistance ellipse(Vec2 c, Vec2 r, float degrees) {
  // Scaled circle distance: close enough for the small, nearly round shapes of icons.
  return [=](Vec2 p) {
    Vec2 q = turn(p - c, -degrees);
    // Both radii must be non-zero.
    Vec2 n{q.x / r.x, q.y / r.y};
    return (n.length() - 1) * std::min(r.x, r.y);
  };
}

}  // namespace shape

// alpha_ takes its size from shade_, which works because shade_ is declared first.
ShapeRaster::ShapeRaster(int size)
    : size_(size), shade_(static_cast<size_t>(size) * size, 0), alpha_(shade_.size(), 0) {}

template <class F>
void ShapeRaster::each(const ShapeDistance& d, F&& paint) {
  float px = 1.0f / size_;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      float dist = d({(x + 0.5f) * px, (y + 0.5f) * px}) / px;  // in pixels
      // Coverage falls linearly across one pixel around the edge: a centre 0.25 pixels outside
      // gets 0.25, and one on the edge 0.5.
      float cover = std::clamp(0.5f - dist, 0.f, 1.f);
      if (cover > 0) paint(static_cast<size_t>(y) * size_ + x, cover);
    }
}

void ShapeRaster::fill(const ShapeDistance& d, float shade) {
  each(d, [&](size_t i, float a) {
    // Blends over straight alpha, hence the division. Shade 0 at coverage 0.5 over white at alpha
    // 0.5 gives alpha 0.75 and shade 0.25 / 0.75, about 0.33.
    float out = a + alpha_[i] * (1 - a);
    shade_[i] = out > 0 ? (shade * a + shade_[i] * alpha_[i] * (1 - a)) / out : 0;
    alpha_[i] = out;
  });
}

void ShapeRaster::cut(const ShapeDistance& d) {
  each(d, [&](size_t i, float a) { alpha_[i] *= 1 - a; });
}

std::vector<uint8_t> ShapeRaster::rgba() const {
  std::vector<uint8_t> out(shade_.size() * 4);
  for (size_t i = 0; i < shade_.size(); ++i) {
    auto s = static_cast<uint8_t>(std::lround(std::clamp(shade_[i], 0.f, 1.f) * 255));
    out[i * 4] = out[i * 4 + 1] = out[i * 4 + 2] = s;
    out[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha_[i], 0.f, 1.f) * 255));
  }
  return out;
}

}  // namespace dv
