/*
 * Paints a small animated scene for each advertised game out of rectangles, circles and bands.
 * drawGameScene() sets up a Stage with the area's measures, paints the sky, then hands over to the
 * scene's own function, which works from back to front: hills, ground, then the things standing on
 * it. Sizes are shares of the area's height and most positions shares of its width, so a scene
 * adapts to areas of different shape. Nothing is remembered between calls; all movement is
 * computed from the time passed in.
 */
#include "engine/ads/house_scene_art.h"

#include <algorithm>
#include <cmath>

namespace dv {

namespace {

// Several of these colours serve more than one purpose: kField also paints foliage and reeds,
// kTractor the tree crowns and kCrop the wheel hubs. Changing one affects several scenes.
const Color kSkyTop = Color::hex(0x6FB3E6);
const Color kSkyHorizon = Color::hex(0xCFE8F5);
const Color kSun = Color::hex(0xFFE08A);
const Color kCloud = Color::hex(0xF7F9FB);
const Color kGrass = Color::hex(0x7DB65A);
const Color kField = Color::hex(0x5E9A45);
const Color kCrop = Color::hex(0xE3C15B);
const Color kDirt = Color::hex(0xB98E5E);
const Color kWater = Color::hex(0x5DA9D6);
const Color kBarn = Color::hex(0xB5483A);
const Color kRoof = Color::hex(0x6F747C);
const Color kWhite = Color::hex(0xEDEFF2);
const Color kSteel = Color::hex(0xA9B1BA);
const Color kWood = Color::hex(0x9A6B43);
const Color kInk = Color::hex(0x2E2A27);
const Color kTractor = Color::hex(0x3E8E41);
const Color kGlass = Color::hex(0xA9D6F0);
const Color kOrange = Color::hex(0xE0823A);
const Color kApple = Color::hex(0xD94B3D);
const Color kCoin = Color::hex(0xF2C230);

// The frame of one scene: the area, its horizon and its scale (the area's height).
struct Stage {
  const AdPaint& p;
  Rect a;
  float radius;
  float s;        // scale: the area's height
  float horizon;  // y of the horizon
  float ground;   // y where things stand

  float x(float f) const { return a.x + a.width * f; }
  // Keeps a shape of half-width `half` inside the area.
  float inside(float cx, float half) const {
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. In an area from 0 to 100 with a half-width of 60 both limits become 60, so the
    // shape starts at the left edge and sticks out on the right.
    return std::clamp(cx, a.x + half, std::max(a.x + half, a.xMax() - half));
  }
};

void sky(const Stage& st, float time) {
  const AdPaint& p = st.p;
  p.rect(st.a, kSkyTop, st.radius);
  // Lighter bands towards the horizon, clear of the rounded top corners.
  for (int i = 0; i < 3; ++i) {
    float h = st.s * 0.07f;
    // The bands stack downwards and the last one ends at the horizon. Their blend weights are
    // about 0.29, 0.57 and 0.86, so each is paler than the one above.
    p.rect({st.a.x, st.horizon - (3 - i) * h, st.a.width, h},
           lerp(kSkyTop, kSkyHorizon, (i + 1) / 3.5f));
  }
  float sunR = st.s * 0.085f;
  // The margin of 1.6 radii leaves room for the halo, which is 1.55 radii wide, and not just for
  // the disc.
  Vec2 sun{st.inside(st.x(0.8f), sunR * 1.6f), st.a.y + st.s * 0.2f};
  p.circle(sun, sunR * 1.55f, kSun.withAlpha(0.28f));
  p.circle(sun, sunR, kSun);
  // Two clouds drifting to the right.
  for (int i = 0; i < 2; ++i) {
    float w = st.s * (i ? 0.2f : 0.26f);
    // Clouds drift until the clamp holds them at the right edge; they do not wrap around. In an
    // area 200 wide and 100 high the first starts at 44 and stops at 187.
    float cx = st.inside(st.x(i ? 0.62f : 0.22f) + time * st.s * 0.012f, w * 0.5f);
    float cy = st.a.y + st.s * (i ? 0.08f : 0.17f);
    p.rect({cx - w * 0.5f, cy, w, w * 0.22f}, kCloud, w * 0.11f);
    p.circle({cx - w * 0.12f, cy + w * 0.02f}, w * 0.16f, kCloud);
    p.circle({cx + w * 0.12f, cy + w * 0.05f}, w * 0.12f, kCloud);
  }
}

// A hill is a circle on the horizon whose lower half the ground covers.
void hill(const Stage& st, float f, float r, const Color& c) {
  // The radius is limited to the depth of the ground, so the circle does not reach below the area.
  // Hills must be drawn before the ground band that hides their lower halves.
  r = std::min(r * st.s, st.a.yMax() - st.horizon);
  st.p.circle({st.inside(st.x(f), r), st.horizon}, r, c);
}

void wheel(const AdPaint& p, Vec2 c, float r, const Color& hub) {
  p.circle(c, r, kInk);
  p.circle(c, r * 0.5f, hub);
  p.circle(c, r * 0.18f, kInk);
}

// A tractor facing right whose rear wheel stands at x on y; k is its size.
void tractor(const AdPaint& p, float x, float y, float k, const Color& body, float bounce) {
  // y grows downwards, so subtracting the bounce lifts the whole tractor, wheels included.
  y -= bounce;
  p.rect({x + 0.2f * k, y - 0.78f * k, 0.95f * k, 0.42f * k}, body, 0.08f * k);       // bonnet
  p.rect({x + 0.92f * k, y - 1.12f * k, 0.07f * k, 0.4f * k}, Color::hex(0x5A5F66));  // exhaust
  p.rect({x - 0.28f * k, y - 1.38f * k, 0.66f * k, 0.98f * k}, body, 0.08f * k);      // cab
  p.rect({x - 0.16f * k, y - 1.26f * k, 0.44f * k, 0.4f * k}, kGlass, 0.05f * k);
  p.rect({x - 0.34f * k, y - 1.44f * k, 0.78f * k, 0.1f * k}, body * 0.8f, 0.04f * k);  // roof
  // Each wheel's centre lies one radius above y, so both wheels touch the same line despite their
  // different sizes.
  wheel(p, {x, y - 0.44f * k}, 0.44f * k, kCrop);
  wheel(p, {x + 1.0f * k, y - 0.25f * k}, 0.25f * k, kCrop);
}

void harvest(const Stage& st, float time) {
  const AdPaint& p = st.p;
  hill(st, 0.18f, 0.22f, kGrass);
  hill(st, 0.55f, 0.3f, kField);
  hill(st, 0.9f, 0.2f, kGrass);
  p.band(st.a, st.horizon, kCrop, st.radius);
  // Rows of wheat running to the horizon.
  for (int i = 0; i < 4; ++i) {
    float y = st.horizon + st.s * (0.05f + 0.075f * i);
    // The rows are plain rectangles and would poke out of the rounded bottom corners. In an area
    // 100 high with a radius of 20 the limit is 80: rows at 61, 68.5 and 76 are drawn, the one at
    // 83.5 is not.
    if (y + st.s * 0.015f > st.a.yMax() - st.radius) break;
    p.rect({st.a.x, y, st.a.width, st.s * (0.012f + 0.004f * i)}, Color::hex(0xC9A445));
  }
  // A combine harvester: long red body, cab, the reel in front.
  float k = st.s * 0.24f;
  // The half-width of 1.6 k covers the reel, which reaches 1.55 k ahead of x. The harvester drives
  // right until the clamp stops it there.
  float x = st.inside(st.x(0.36f) + time * st.s * 0.03f, 1.6f * k);
  float y = st.ground;
  // Applied to the body, pipe and reel but not to the wheels, which stay on the ground while the
  // machine shakes.
  float bob = std::sin(time * 9) * 0.015f * k;
  // The grain tank and its unloading pipe behind the cab.
  p.rect({x - 0.85f * k, y - 1.3f * k - bob, 1.0f * k, 0.4f * k}, kBarn * 0.85f, 0.08f * k);
  p.rect({x - 1.05f * k, y - 1.42f * k - bob, 0.95f * k, 0.1f * k}, kSteel * 0.85f, 0.05f * k, -10);
  p.rect({x - 0.9f * k, y - 1.05f * k - bob, 1.7f * k, 0.75f * k}, kBarn, 0.1f * k);
  p.rect({x + 0.35f * k, y - 1.55f * k - bob, 0.55f * k, 0.55f * k}, kBarn, 0.08f * k);
  p.rect({x + 0.45f * k, y - 1.45f * k - bob, 0.36f * k, 0.3f * k}, kGlass, 0.05f * k);
  p.rect({x + 0.8f * k, y - 0.72f * k - bob, 0.75f * k, 0.5f * k}, kSteel, 0.06f * k);
  for (int i = 0; i < 3; ++i)
    p.rect({x + 0.85f * k + i * 0.22f * k, y - 0.7f * k - bob, 0.07f * k, 0.46f * k}, kRoof, 0,
           10 + time * 60);
  wheel(p, {x - 0.45f * k, y - 0.34f * k}, 0.34f * k, kCrop);
  wheel(p, {x + 0.45f * k, y - 0.26f * k}, 0.26f * k, kCrop);
  // Round bales in front.
  for (int i = 0; i < 2; ++i) {
    float r = st.s * (0.07f - 0.015f * i);
    // Subtracting the radius sets both bales on one line, a little below the ground line and so
    // nearer the viewer.
    Vec2 c{st.inside(st.x(0.82f - 0.12f * i), r), st.ground + st.s * 0.06f - r};
    p.circle(c, r, Color::hex(0xD8B04A));
    p.circle(c, r * 0.62f, Color::hex(0xC79B38));
    p.circle(c, r * 0.25f, Color::hex(0xB58A2E));
  }
}

void tractorTrack(const Stage& st, float time) {
  const AdPaint& p = st.p;
  hill(st, 0.15f, 0.26f, kField);
  hill(st, 0.5f, 0.18f, kGrass);
  hill(st, 0.85f, 0.3f, kField);
  p.band(st.a, st.horizon, kGrass, st.radius);
  // The dirt track across the field, with a ramp at its end.
  float trackTop = st.ground - st.s * 0.04f;
  p.band(st.a, trackTop, kDirt, st.radius);
  p.rect({st.a.x, trackTop, st.a.width, st.s * 0.018f}, Color::hex(0xA47A4C));
  float rampW = st.s * 0.34f;
  float rampX = st.inside(st.x(0.78f), rampW * 0.5f);
  p.rect({rampX - rampW * 0.5f, trackTop - st.s * 0.06f, rampW, st.s * 0.05f}, kWood, 0, -14);
  p.rect({rampX + rampW * 0.28f, trackTop - st.s * 0.1f, st.s * 0.04f, st.s * 0.1f}, kWood * 0.8f);
  float k = st.s * 0.22f;
  float x = st.inside(st.x(0.3f) + time * st.s * 0.035f, 1.3f * k);
  // Mud flying from the rear wheel.
  for (int i = 0; i < 3; ++i) {
    // Each blob repeats a flight from phase 0 to 1, a third of a cycle apart from the next. On the
    // way it moves back from 0.55 k to 1.15 k, rises, shrinks from 0.09 k to 0.05 k and fades to
    // an alpha of 0.4.
    float phase = std::fmod(time * 2.5f + i * 0.33f, 1.0f);
    p.circle({x - k * (0.55f + phase * 0.6f), st.ground - k * (0.35f + phase * 0.5f)},
             k * (0.09f - 0.04f * phase), Color::hex(0x7A5A3A).withAlpha(1 - phase * 0.6f));
  }
  // The absolute value makes the tractor hop up from the ground line and never sink below it.
  tractor(p, x, st.ground, k, kTractor, std::abs(std::sin(time * 7)) * 0.03f * k);
}

void tree(const AdPaint& p, Vec2 base, float k) {
  p.rect({base.x - 0.06f * k, base.y - 0.5f * k, 0.12f * k, 0.5f * k}, kWood);
  p.circle({base.x, base.y - 0.72f * k}, 0.36f * k, kTractor);
  p.circle({base.x - 0.18f * k, base.y - 0.62f * k}, 0.24f * k, kField);
  p.circle({base.x + 0.16f * k, base.y - 0.85f * k}, 0.2f * k, Color::hex(0x4E9F4C));
  // Offsets from the foot of the trunk in units of the tree's size, so the apples keep their
  // places in the crown at any scale.
  const Vec2 apples[] = {
      {-0.2f, -0.78f}, {0.12f, -0.62f}, {0.2f, -0.9f}, {-0.05f, -0.95f}, {-0.28f, -0.55f}};
  for (Vec2 a : apples) p.circle({base.x + a.x * k, base.y + a.y * k}, 0.055f * k, kApple);
}

void orchard(const Stage& st, float time) {
  const AdPaint& p = st.p;
  hill(st, 0.3f, 0.24f, kField);
  hill(st, 0.75f, 0.2f, kGrass);
  p.band(st.a, st.horizon, kGrass, st.radius);
  float k = st.s * 0.36f;
  for (int i = 0; i < 3; ++i) {
    // The middle tree is larger, at 0.9 of k against 0.8, and its foot is set slightly higher than
    // the others.
    float kk = k * (0.8f + 0.1f * (i % 2));
    tree(p, {st.inside(st.x(0.18f + 0.3f * i), 0.4f * kk), st.ground - st.s * 0.03f * (i % 2)}, kk);
  }
  // A crate of apples in front, and one apple falling.
  float w = st.s * 0.2f;
  float cx = st.inside(st.x(0.62f), w * 0.6f);
  float top = st.ground + st.s * 0.04f - w * 0.45f;
  // Drawn before the crate, whose front then hides the lower half of each apple.
  for (int i = 0; i < 4; ++i) p.circle({cx - w * 0.33f + i * w * 0.22f, top}, w * 0.11f, kApple);
  p.rect({cx - w * 0.5f, top, w, w * 0.45f}, kWood, w * 0.04f);
  for (int i = 0; i < 2; ++i)
    p.rect({cx - w * 0.5f, top + w * (0.12f + 0.17f * i), w, w * 0.05f}, kWood * 0.75f);
  float fall = std::fmod(time * 0.6f, 1.0f);
  // Squaring the phase makes the apple speed up as it falls, from 0.6 k above the ground to 0.05
  // k. Halfway through the cycle it is still at about 0.46 k.
  p.circle({st.inside(st.x(0.48f), k * 0.3f), st.ground - k * (0.6f - 0.55f * fall * fall)},
           0.055f * k, kApple);
}

void duck(const AdPaint& p, Vec2 c, float k, float bob) {
  // The point is a copy, so the bob shifts every part of this duck and nothing of the caller's.
  c.y += bob;
  p.rect({c.x - 0.5f * k, c.y - 0.28f * k, 1.0f * k, 0.5f * k}, Color::hex(0xF4F1EA), 0.25f * k);
  p.rect({c.x - 0.62f * k, c.y - 0.3f * k, 0.3f * k, 0.16f * k}, Color::hex(0xF4F1EA), 0.08f * k,
         -25);
  p.circle({c.x + 0.36f * k, c.y - 0.42f * k}, 0.22f * k, Color::hex(0xF4F1EA));
  p.rect({c.x + 0.52f * k, c.y - 0.44f * k, 0.24f * k, 0.1f * k}, kOrange, 0.05f * k);
  p.circle({c.x + 0.42f * k, c.y - 0.48f * k}, 0.04f * k, kInk);
}

void pond(const Stage& st, float time) {
  const AdPaint& p = st.p;
  hill(st, 0.2f, 0.28f, kField);
  hill(st, 0.62f, 0.2f, kGrass);
  p.band(st.a, st.horizon, kGrass, st.radius);
  float h = st.s * 0.22f;
  // The second limit keeps the pond from stretching in wide areas: at 200 by 100 it is 120 wide
  // rather than 160.
  float w = std::min(st.a.width * 0.8f, st.s * 1.2f);
  Rect water{st.x(0.5f) - w * 0.5f, st.ground - h * 0.35f, w, h};
  // The bank is the water's shape, slightly enlarged and drawn first, so that only a rim of it
  // shows.
  p.rect({water.x - st.s * 0.015f, water.y - st.s * 0.012f, water.width + st.s * 0.03f,
          water.height + st.s * 0.024f},
         Color::hex(0x9C8A5E), (h + st.s * 0.024f) * 0.5f);
  p.rect(water, kWater, h * 0.5f);
  for (int i = 0; i < 3; ++i) {
    float rw = w * (0.18f - 0.03f * i);
    float rx = water.x + w * (0.2f + 0.25f * i) + std::sin(time * 1.5f + i) * w * 0.02f;
    p.rect({rx, water.y + h * (0.25f + 0.2f * i), rw, h * 0.05f}, Color::hex(0x8CC6E6), h * 0.025f);
  }
  p.circle({water.x + w * 0.82f, water.y + h * 0.62f}, h * 0.12f, kField);
  p.circle({water.x + w * 0.12f, water.y + h * 0.45f}, h * 0.09f, kField);
  float k = st.s * 0.1f;
  // Both ducks share the sideways sway and so keep their distance, while the phase offset in the
  // second one's bob keeps them from rising together.
  duck(p, {water.x + w * 0.4f + std::sin(time * 0.5f) * w * 0.05f, water.y + h * 0.45f}, k,
       std::sin(time * 3) * 0.04f * k);
  duck(p, {water.x + w * 0.62f + std::sin(time * 0.5f) * w * 0.05f, water.y + h * 0.62f}, k * 0.6f,
       std::sin(time * 3 + 1) * 0.04f * k);
  // Reeds at the water's edge.
  for (int i = 0; i < 4; ++i) {
    float rx = water.x + w * 0.02f + i * st.s * 0.025f;
    float rh = st.s * (0.16f + 0.03f * (i % 2));
    p.rect({rx, water.y + h * 0.2f - rh, st.s * 0.008f, rh}, kField, 0, -4 + 3 * i);
    p.rect({rx - st.s * 0.005f, water.y + h * 0.2f - rh, st.s * 0.018f, st.s * 0.05f}, kWood,
           st.s * 0.009f, -4 + 3 * i);
  }
}

void barn(const Stage& st, float time) {
  const AdPaint& p = st.p;
  hill(st, 0.12f, 0.2f, kField);
  hill(st, 0.8f, 0.26f, kField);
  p.band(st.a, st.horizon, kGrass, st.radius);
  float w = st.s * 0.5f, h = st.s * 0.3f;
  float cx = st.inside(st.x(0.42f), w * 0.5f);
  Rect body{cx - w * 0.5f, st.ground - h, w, h};
  // The roof is a diamond whose lower half hides behind the walls.
  float side = w * 0.74f;
  // A square of 0.74 w turned by 45 degrees is about 1.05 w across, just wider than the walls,
  // which gives the roof its eaves. It is centred on the top of the walls, so they must be drawn
  // after it.
  p.rect({cx - side * 0.5f, body.y - side * 0.5f, side, side}, kRoof, st.s * 0.01f, 45);
  p.rect({cx - side * 0.42f, body.y - side * 0.4f, side * 0.84f, side * 0.84f}, kBarn, 0, 45);
  p.rect(body, kBarn);
  p.rect({cx - w * 0.1f, body.y - h * 0.42f, w * 0.2f, h * 0.22f}, kWhite);
  p.rect({cx - w * 0.08f, body.y - h * 0.4f, w * 0.16f, h * 0.18f}, kInk * 1.4f);
  Rect door{cx - w * 0.22f, body.y + h * 0.3f, w * 0.44f, h * 0.7f};
  p.rect(door, kWhite);
  // The inset applies to the left, right and top only; the panel runs down to the ground, so the
  // white frame has no sill.
  p.rect(
      {door.x + w * 0.025f, door.y + w * 0.025f, door.width - w * 0.05f, door.height - w * 0.025f},
      kBarn * 0.85f);
  float diag = std::sqrt(door.width * door.width + door.height * door.height);
  for (float rot : {1.0f, -1.0f}) {
    // The factor turns radians into degrees. For a door 22 wide and 21 high the brace is about
    // 30.4 long and tilted by 43.7 degrees, once each way, to form a cross.
    float angle = rot * std::atan2(door.height, door.width) * 57.2958f;
    p.rect({door.center().x - diag * 0.5f, door.center().y - w * 0.015f, diag, w * 0.03f}, kWhite,
           0, angle);
  }
  // A silo beside it.
  float sw = st.s * 0.13f, sh = st.s * 0.44f;
  // sx is the silo's left edge, not its centre, so the full width is passed as the margin to keep
  // the right edge inside the area.
  float sx = st.inside(body.xMax() + sw * 0.9f, sw);
  p.circle({sx + sw * 0.5f, st.ground - sh}, sw * 0.5f, kSteel * 0.9f);
  p.rect({sx, st.ground - sh, sw, sh}, kSteel);
  for (int i = 1; i < 4; ++i) p.rect({sx, st.ground - sh + sh * i / 4, sw, st.s * 0.006f}, kRoof);
  // A fence along the front; a hammer swinging at the roof.
  float fy = st.ground + st.s * 0.07f;
  p.rect({st.a.x, fy - st.s * 0.06f, st.a.width, st.s * 0.015f}, kWood);
  p.rect({st.a.x, fy - st.s * 0.03f, st.a.width, st.s * 0.015f}, kWood);
  for (float f = 0.05f; f < 1; f += 0.12f)
    p.rect({st.x(f), fy - st.s * 0.08f, st.s * 0.02f, st.s * 0.08f}, kWood * 0.85f);
  // A weathervane turning in the wind on the roof's ridge.
  float ridge = body.y - side * 0.7071f;
  p.rect({cx - st.s * 0.004f, ridge - st.s * 0.07f, st.s * 0.008f, st.s * 0.07f}, kInk);
  // The cosine narrows the arm to nothing and widens it again, which looks like turning about the
  // pole. Its sign is dropped below because it serves as a width.
  float vane = st.s * 0.06f * std::cos(time * 1.3f);
  p.rect({cx - std::abs(vane) * 0.5f, ridge - st.s * 0.06f, std::abs(vane), st.s * 0.012f}, kInk);
  p.circle({cx, ridge - st.s * 0.075f}, st.s * 0.009f, kCoin);
}

}  // namespace

void drawGameScene(const AdPaint& paint, const Rect& area, float radius, const HouseGame& game,
                   float time) {
  // The values follow the order of Stage's fields. An area 100 high at y 0 has its horizon at 56
  // and its ground line at 80.
  Stage st{
      paint, area, radius, area.height, area.y + area.height * 0.56f, area.y + area.height * 0.8f};
  sky(st, time);
  // A scene added to the enum needs a case here, or only the sky is painted for it.
  switch (game.scene) {
    case HouseGame::Scene::Harvest:
      return harvest(st, time);
    case HouseGame::Scene::Tractor:
      return tractorTrack(st, time);
    case HouseGame::Scene::Orchard:
      return orchard(st, time);
    case HouseGame::Scene::Pond:
      return pond(st, time);
    case HouseGame::Scene::Barn:
      return barn(st, time);
  }
}

}  // namespace dv
