/*
 * Handles rotations as unit quaternions: builds them from axes, Euler angles or directions,
 * combines and blends them, and applies them to vectors. Angles are degrees outside and radians
 * inside. In a * b the rotation b acts first. q and -q mean the same rotation, so angleBetween and
 * the blends pick the sign that gives the shorter way.
 */
#include "engine/math/quat.h"

namespace dv {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Applies z first, then x, then y; eulerAngles takes a rotation apart in this same order.
Quat Quat::euler(Vec3 d) {
  return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) *
         angleAxis(d.z, Vec3::forward());
}

Quat Quat::operator*(const Quat& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

static float wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative such as -0.000001 rounds to 360 when 360 is added, so it is brought back to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}

Vec3 Quat::eulerAngles() const {
  // R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x).
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Past about 89.7 degrees of x the y and z turns nearly share an axis, and the atan2 arguments
  // below shrink towards zero.
  if (std::fabs(sx) < 0.99999f) {
    ex = std::asin(sx);
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold z into y.
    ex = sx > 0 ? kPi / 2 : -kPi / 2;
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.lengthSquared() < 1e-12f) return identity();
  Vec3 r = cross(up, f);
  if (r.lengthSquared() < 1e-12f) {
    // Forward is parallel to up: pick any right.
    r = cross(std::fabs(f.z) < 0.9f ? Vec3::forward() : Vec3::right(), f);
  }
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it gets from the diagonal, chosen to be large,
  // so the division stays clear of zero. For no rotation the trace is 3, s is 4 and w is 1.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite vectors have a zero cross product, so any axis at right angles to a will do; up takes
  // over when a lies along right.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.lengthSquared() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The parts are the sine of the angle and one plus its cosine; normalised, they become sine and
  // cosine of the half angle. At 90 degrees both are 1, so 0.707 each.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angleBetween(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  // Differences under about 0.16 degrees count as 0, so rotateTowards then lands on its target.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  float s = dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quat{a.x + (b.x * s - a.x) * t, a.y + (b.y * s - a.y) * t, a.z + (b.z * s - a.z) * t,
              a.w + (b.w * s - a.w) * t}
      .normalized();
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  t = clamp01(t);
  Quat bb = b;
  float d = dot(a, b);
  if (d < 0) {
    d = -d;
    bb = {-b.x, -b.y, -b.z, -b.w};
  }
  // Close together, sin(th) nears zero and would spoil the divisions below; the straight blend is
  // nearly equal there.
  if (d > 0.9995f) return nlerp(a, bb, t);
  float th = std::acos(d);
  float sa = std::sin((1 - t) * th) / std::sin(th);
  float sb = std::sin(t * th) / std::sin(th);
  return Quat{a.x * sa + bb.x * sb, a.y * sa + bb.y * sb, a.z * sa + bb.z * sb,
              a.w * sa + bb.w * sb}
      .normalized();
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle < 1e-6f) return to;
  return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// The result lies above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
float wrapAngle(float a) {
  a = std::fmod(a, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

// The signed shorter way from a to b: from 350 to 10 is -340, which wraps to 20.
float deltaAngle(float a, float b) { return wrapAngle(b - a); }

}  // namespace dv
