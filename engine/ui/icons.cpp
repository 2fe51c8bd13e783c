/*
 * Draws the UI's icons out of simple shapes on a ShapeRaster. iconPixels makes a raster of the
 * asked size, draw fills and cuts one icon's shapes on it, and the finished RGBA pixels go back to
 * the caller. Coordinates are fractions of the square's side with y downwards, so the same numbers
 * serve any size; angles are degrees from the right, growing clockwise. Shapes build on what the
 * raster already holds, so the order of fills and cuts is part of the picture.
 */
#include "engine/ui/icons.h"

#include "engine/ui/shape_raster.h"

namespace dv {

namespace {

constexpr float kDetail = 0.72f;  // the grey of inner detail

// The box spans x 0.17 to 0.37 and the cone starts at 0.3, so the two overlap and leave no seam.
// What an icon adds beside it has to stay right of the cone's wide end at x 0.54.
void speakerBody(ShapeRaster& r) {
  r.fill(shape::box({0.27f, 0.5f}, {0.1f, 0.12f}, 0.02f));
  r.fill(shape::polygon({{0.3f, 0.38f}, {0.54f, 0.18f}, {0.54f, 0.82f}, {0.3f, 0.62f}}, 0.02f));
}

void arrow(ShapeRaster& r, float degrees) {
  // Drawn pointing right, then turned about the centre.
  auto turnPoint = [&](Vec2 p) {
    // With y downwards a positive angle turns clockwise: at 90 degrees the tip (0.84, 0.5) lands
    // on (0.5, 0.84), which points down.
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    Vec2 q = p - Vec2{0.5f, 0.5f};
    return Vec2{0.5f + c * q.x - s * q.y, 0.5f + s * q.x + c * q.y};
  };
  std::vector<Vec2> pts{{0.16f, 0.42f}, {0.5f, 0.42f}, {0.5f, 0.2f},  {0.84f, 0.5f},
                        {0.5f, 0.8f},   {0.5f, 0.58f}, {0.16f, 0.58f}};
  for (auto& p : pts) p = turnPoint(p);
  r.fill(shape::polygon(pts, 0.025f));
}

// A phone's outline: its body with the screen cut out.
void phone(ShapeRaster& r, Vec2 centre, Vec2 halfSize, float shade) {
  r.fill(shape::box(centre, halfSize, 0.04f), shade);
  // The frame is thicker at the phone's short ends: a half size of 0.12 by 0.22 leaves a screen of
  // 0.095 by 0.17.
  Vec2 inset = halfSize.x > halfSize.y ? Vec2{0.05f, 0.025f} : Vec2{0.025f, 0.05f};
  r.cut(shape::box(centre, halfSize - inset, 0.01f));
}

void draw(Icon icon, ShapeRaster& r) {
  using namespace shape;
  // There is no default case: an icon added to the enum without a case here leaves its picture
  // with nothing drawn.
  switch (icon) {
    case Icon::Speaker:
      speakerBody(r);
      r.fill(arc({0.56f, 0.5f}, 0.13f, 0.06f, -50, 50));
      r.fill(arc({0.56f, 0.5f}, 0.26f, 0.06f, -50, 50));
      break;
    case Icon::SpeakerOff:
      speakerBody(r);
      r.fill(segment({0.65f, 0.38f}, {0.87f, 0.62f}, 0.035f));
      r.fill(segment({0.65f, 0.62f}, {0.87f, 0.38f}, 0.035f));
      break;
    case Icon::Note:
      r.fill(ellipse({0.29f, 0.74f}, {0.13f, 0.095f}, -20));
      r.fill(ellipse({0.69f, 0.66f}, {0.13f, 0.095f}, -20));
      r.fill(box({0.39f, 0.47f}, {0.03f, 0.28f}));
      r.fill(box({0.79f, 0.39f}, {0.03f, 0.28f}));
      // The beam runs from the left stem's outer side, 0.39 - 0.03 = 0.36, to the right stem's,
      // 0.79 + 0.03 = 0.82, so moving a stem means moving the beam too.
      r.fill(polygon({{0.36f, 0.2f}, {0.82f, 0.1f}, {0.82f, 0.22f}, {0.36f, 0.32f}}));
      break;
    case Icon::Vibration:
      r.fill(box({0.5f, 0.5f}, {0.14f, 0.3f}, 0.05f));
      r.cut(box({0.5f, 0.47f}, {0.09f, 0.2f}, 0.01f));
      r.fill(circle({0.5f, 0.73f}, 0.025f));
      for (float side : {-1.f, 1.f}) {
        // The sign mirrors the zigzag about the centre: x runs between 0.72 and 0.8 on the right,
        // 0.28 and 0.2 on the left.
        float x0 = 0.5f + side * 0.22f, x1 = 0.5f + side * 0.3f;
        r.fill(segment({x0, 0.3f}, {x1, 0.4f}, 0.025f));
        r.fill(segment({x1, 0.4f}, {x0, 0.5f}, 0.025f));
        r.fill(segment({x0, 0.5f}, {x1, 0.6f}, 0.025f));
        r.fill(segment({x1, 0.6f}, {x0, 0.7f}, 0.025f));
      }
      break;
    case Icon::Lock:
      r.fill(arc({0.5f, 0.4f}, 0.16f, 0.075f, 180, 360));
      // The legs carry on the shackle's half ring: they stand at 0.5 -/+ its radius 0.16, half as
      // wide as its 0.075 stroke, and reach down into the body so that no gap shows.
      r.fill(box({0.34f, 0.46f}, {0.0375f, 0.07f}));
      r.fill(box({0.66f, 0.46f}, {0.0375f, 0.07f}));
      r.fill(box({0.5f, 0.66f}, {0.25f, 0.2f}, 0.05f));
      r.cut(circle({0.5f, 0.62f}, 0.055f));
      r.cut(box({0.5f, 0.71f}, {0.025f, 0.07f}));
      break;
    case Icon::Coin:
      // Painted from the back to the front: the grey disc stays visible only as a rim from 0.34 to
      // 0.42, and the grey ring and bar need the white face under them.
      r.fill(circle({0.5f, 0.5f}, 0.42f), kDetail);
      r.fill(circle({0.5f, 0.5f}, 0.34f));
      r.fill(ring({0.5f, 0.5f}, 0.26f, 0.035f), kDetail);
      r.fill(box({0.5f, 0.5f}, {0.05f, 0.15f}, 0.03f), kDetail);
      break;
    case Icon::Gear:
      r.fill(circle({0.5f, 0.5f}, 0.28f));
      for (int i = 0; i < 8; ++i) {
        float a = i * 45.f;
        // A tooth reaches from 0.31 - 0.11 = 0.2 to 0.42 from the centre: its root is buried in
        // the disc of 0.28 and stays clear of the hole of 0.12.
        Vec2 at{0.5f + 0.31f * std::cos(a * kDeg2Rad), 0.5f + 0.31f * std::sin(a * kDeg2Rad)};
        r.fill(turnedBox(at, {0.11f, 0.085f}, a));
      }
      r.cut(circle({0.5f, 0.5f}, 0.12f));
      break;
    case Icon::ArrowRight:
      arrow(r, 0);
      break;
    case Icon::ArrowDown:
      arrow(r, 90);
      break;
    case Icon::ArrowLeft:
      arrow(r, 180);
      break;
    case Icon::ArrowUp:
      arrow(r, 270);
      break;
    case Icon::Home:
      r.fill(polygon({{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}}, 0.02f));
      r.fill(box({0.5f, 0.65f}, {0.25f, 0.2f}, 0.02f));
      // The door ends at y 0.86, just past the wall's bottom at 0.85, so no sill is left under it.
      r.cut(box({0.5f, 0.74f}, {0.07f, 0.12f}, 0.02f));
      break;
    case Icon::Replay: {
      // A ring open at the top right, its head at the upper end pointing back round.
      constexpr float kEnd = -50, kRadius = 0.27f;
      Vec2 c{0.5f, 0.53f};
      r.fill(arc(c, kRadius, 0.09f, kEnd, 235));
      Vec2 normal{std::cos(kEnd * kDeg2Rad), std::sin(kEnd * kDeg2Rad)};
      Vec2 along{normal.y, -normal.x};  // the way the arrow turns at its head
      Vec2 end = c + normal * kRadius;
      // The tip lies ahead of the arc's end, in the gap, while the base is set back by 0.03 so
      // that it overlaps the stroke.
      r.fill(polygon({end + along * 0.15f, end + normal * 0.14f - along * 0.03f,
                      end - normal * 0.14f - along * 0.03f},
                     0.01f));
      break;
    }
    case Icon::Play:
      r.fill(polygon({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}, 0.04f));
      break;
    case Icon::Pause:
      r.fill(box({0.35f, 0.5f}, {0.08f, 0.3f}, 0.03f));
      r.fill(box({0.65f, 0.5f}, {0.08f, 0.3f}, 0.03f));
      break;
    case Icon::TurnPhone: {
      // Upright in grey at the left, on its side at the bottom right, and the turn between.
      phone(r, {0.27f, 0.36f}, {0.12f, 0.22f}, kDetail);
      phone(r, {0.64f, 0.74f}, {0.22f, 0.12f}, 1);
      constexpr float kEnd = 5, kRadius = 0.3f;
      Vec2 c{0.5f, 0.5f};
      r.fill(arc(c, kRadius, 0.05f, -80, kEnd));
      Vec2 normal{std::cos(kEnd * kDeg2Rad), std::sin(kEnd * kDeg2Rad)};
      Vec2 along{-normal.y, normal.x};  // clockwise, the way the phone turns
      Vec2 end = c + normal * kRadius;
      r.fill(polygon({end + along * 0.12f, end + normal * 0.1f, end - normal * 0.1f}, 0.01f));
      break;
    }
    case Icon::SteeringWheel:
      r.fill(ring({0.5f, 0.5f}, 0.32f, 0.08f));
      r.fill(circle({0.5f, 0.5f}, 0.1f));
      // The spokes end 0.3 from the middle, or just over it, inside the rim's band of 0.28 to
      // 0.36, so they join it without sticking out.
      r.fill(segment({0.2f, 0.47f}, {0.8f, 0.47f}, 0.045f));
      r.fill(segment({0.5f, 0.5f}, {0.5f, 0.8f}, 0.045f));
      break;
    case Icon::Handbrake:
      r.fill(ring({0.5f, 0.5f}, 0.25f, 0.06f));
      r.fill(arc({0.5f, 0.5f}, 0.39f, 0.05f, 135, 225));
      r.fill(arc({0.5f, 0.5f}, 0.39f, 0.05f, -45, 45));
      // The P: its stem, and its bowl at the top right.
      r.fill(box({0.44f, 0.5f}, {0.035f, 0.14f}, 0.01f));
      // The bowl's ends fall at y 0.38 and 0.5, where the two segments below tie them to the stem;
      // a change of centre or radius has to move those as well.
      r.fill(arc({0.5f, 0.44f}, 0.06f, 0.05f, -90, 90));
      r.fill(segment({0.44f, 0.38f}, {0.5f, 0.38f}, 0.025f));
      r.fill(segment({0.44f, 0.5f}, {0.5f, 0.5f}, 0.025f));
      break;
    case Icon::SwapSides:
      r.fill(box({0.42f, 0.33f}, {0.22f, 0.05f}));
      r.fill(polygon({{0.6f, 0.18f}, {0.86f, 0.33f}, {0.6f, 0.48f}}, 0.02f));
      // The lower arrow is the upper one turned half round about the centre, each point p becoming
      // 1 - p: the tip (0.86, 0.33) gives (0.14, 0.67).
      r.fill(box({0.58f, 0.67f}, {0.22f, 0.05f}));
      r.fill(polygon({{0.4f, 0.52f}, {0.14f, 0.67f}, {0.4f, 0.82f}}, 0.02f));
      break;
  }
}

}  // namespace

std::vector<uint8_t> iconPixels(Icon icon, int size) {
  ShapeRaster r(size);
  draw(icon, r);
  return r.rgba();
}

}  // namespace dv
