/*
 * Paints two pictures from flat shapes, a round badge and a wide farm landscape, and makes
 * textures of them. The paint functions measure in units of the picture's width with y growing
 * downwards, and later fills cover earlier ones, so the order of the fills is the depth order. The
 * finished pixels stay in function statics, so a repeated request only makes a new texture. For
 * the landscape, the size worked out from the screen decides whether the kept picture still fits.
 */
#include "scenes/frontend_art.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"
#include "scenes/painter.h"
#include "scenes/scene_kit.h"

namespace dv {

namespace {

namespace palette = kit::palette;
// The sky of the renderer's clear days.
constexpr Color kSkyTop = Color::hex(0x5E9FDB);
constexpr Color kSkyHorizon = Color::hex(0xD6E6EF);
constexpr Color kSun = Color::hex(0xF6D36B);
constexpr Color kCropRow = Color::hex(0xC9A544);
constexpr Color kBadgeRim = Color::hex(0x2F5E35);
constexpr Color kBirdBack = Color::hex(0x8A6A45);
constexpr Color kDoorShade = Color::hex(0x3B2F2A);
constexpr Color kGrass = palette::grass;
constexpr Color kField = palette::darkField;
constexpr Color kBarn = palette::barnRed;
constexpr Color kRoof = palette::roofGrey;
constexpr Color kTrim = palette::cowWhite;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

std::shared_ptr<Texture> textureOf(const Picture& p) {
  return Texture::fromPixels(p.width, p.height, p.rgba.data());
}

// A barn front: walls, a gabled roof and a white-trimmed door with its cross brace.
void paintBarn(Painter& p, Vec2 base, float w, float h) {
  using namespace shape;
  // The base is the middle of the bottom edge. For the logo's barn, with base y 0.74 and h 0.36,
  // the eaves come to 0.74 - 0.2232 = 0.5168 and the gable's top to 0.38.
  float l = base.x - w / 2, r = base.x + w / 2, eave = base.y - h * 0.62f, top = base.y - h;
  p.fill(polygon({{l, base.y}, {l, eave}, {base.x, top}, {r, eave}, {r, base.y}}), kBarn);
  float o = w * 0.07f;
  p.fill(polygon({{l - o, eave + o * 0.4f},
                  {base.x, top - o},
                  {r + o, eave + o * 0.4f},
                  {r + o * 0.4f, eave + o},
                  {base.x, top + o * 0.2f},
                  {l - o * 0.4f, eave + o}}),
         kRoof);
  // The centre stands one half-height above the base, so the door's foot meets the ground. Its
  // top, 0.44 h up, stays under the small window, whose lower edge is 0.62 h - 0.15 h = 0.47 h up.
  Vec2 door{base.x, base.y - h * 0.22f};
  Vec2 half{w * 0.2f, h * 0.22f};
  float t = w * 0.025f;
  p.fill(box(door, half), kTrim);
  p.fill(box(door, {half.x - t * 1.6f, half.y - t * 1.6f}), kBarn);
  p.fill(segment(door - half + Vec2{t, t}, door + half - Vec2{t, t}, t * 0.8f), kTrim);
  p.fill(segment({door.x - half.x + t, door.y + half.y - t},
                 {door.x + half.x - t, door.y - half.y + t}, t * 0.8f),
         kTrim);
  p.fill(box({base.x, eave + h * 0.08f}, {w * 0.09f, h * 0.07f}), kTrim);
  p.fill(box({base.x, eave + h * 0.08f}, {w * 0.065f, h * 0.05f}), kDoorShade);
}

// The studio's meadowlark, perched facing right with its yellow breast and black bib.
void paintMeadowlark(Painter& p, Vec2 at, float size) {
  using namespace shape;
  // Offsets and radii both scale with size, so the bird keeps its proportions.
  auto pt = [&](float x, float y) { return Vec2{at.x + x * size, at.y + y * size}; };
  p.fill(polygon({pt(-0.9f, -0.05f), pt(-0.35f, -0.22f), pt(-0.35f, 0.12f)}), kBirdBack);
  p.fill(ellipse(pt(0, 0), {0.5f * size, 0.3f * size}, -12), kBirdBack);
  p.fill(ellipse(pt(0.18f, 0.08f), {0.28f * size, 0.2f * size}, -20), kit::palette::coinGold);
  p.fill(segment(pt(0.08f, 0.0f), pt(0.22f, 0.12f), 0.035f * size), kit::palette::cowPatch);
  p.fill(segment(pt(0.22f, 0.12f), pt(0.36f, 0.0f), 0.035f * size), kit::palette::cowPatch);
  p.fill(circle(pt(0.42f, -0.22f), 0.2f * size), kBirdBack);
  p.fill(circle(pt(0.48f, -0.26f), 0.045f * size), kit::palette::cowPatch);
  p.fill(polygon({pt(0.58f, -0.27f), pt(0.86f, -0.2f), pt(0.58f, -0.15f)}), kSun);
  // The legs end 0.45 sizes below the centre: in the logo at 0.31 + 0.45 * 0.11 = 0.3595, just
  // past the roof's peak at 0.38 - 0.0238 = 0.3562, so the bird stands on the barn. Move one and
  // the other must follow.
  p.fill(segment(pt(-0.05f, 0.25f), pt(-0.05f, 0.45f), 0.03f * size), kRoof);
  p.fill(segment(pt(0.12f, 0.25f), pt(0.12f, 0.45f), 0.03f * size), kRoof);
}

Picture paintLogo() {
  using namespace shape;
  Painter p(512, 512);
  const Vec2 c{0.5f, 0.5f};
  // The scenery that would cross the badge's edge is intersected with this disc. The two wider
  // discs under it leave a white ring 0.015 wide and a dark rim 0.035 wide.
  auto inside = circle(c, 0.44f);
  p.fill(circle(c, 0.49f), kBadgeRim);
  p.fill(circle(c, 0.455f), kTrim);
  // The sky, the sun and the hill, cut to the badge.
  p.fill(intersect(box({0.5f, 0.35f}, {0.5f, 0.35f}), inside), Color::hex(0xBFDDF2));
  p.fill(intersect(circle({0.66f, 0.36f}, 0.11f), inside), kSun);
  p.fill(intersect(circle({0.3f, 1.18f}, 0.6f), inside), kField);
  p.fill(intersect(circle({0.78f, 1.25f}, 0.62f), inside), kGrass);
  paintBarn(p, {0.44f, 0.74f}, 0.34f, 0.36f);
  // A silo beside the barn.
  p.fill(box({0.7f, 0.66f}, {0.05f, 0.12f}), palette::steel);
  p.fill(circle({0.7f, 0.54f}, 0.05f), palette::steel);
  p.fill(box({0.7f, 0.62f}, {0.05f, 0.006f}), kRoof);
  paintMeadowlark(p, {0.44f, 0.31f}, 0.11f);
  return {p.width(), p.height(), p.rgba()};
}

Picture paintLandscape(int width, int height) {
  using namespace shape;
  Painter p(width, height);
  // Rounding in the size can move this slightly off 0.5, so the track takes its lower edge from b.
  const float b = p.bottom();  // 0.5
  p.verticalGradient(0, kSkyTop, b * 0.62f, kSkyHorizon);
  p.fill(circle({0.8f, 0.12f}, 0.045f), kSun);
  // Clouds.
  for (Vec2 cl : {Vec2{0.2f, 0.09f}, Vec2{0.52f, 0.14f}}) {
    p.fill(ellipse(cl, {0.07f, 0.018f}, 0), kTrim.withAlpha(0.85f));
    p.fill(circle(cl + Vec2{-0.015f, -0.015f}, 0.025f), kTrim.withAlpha(0.85f));
    p.fill(circle(cl + Vec2{0.02f, -0.012f}, 0.02f), kTrim.withAlpha(0.85f));
  }
  // Far hills fade towards the sky.
  p.fill(circle({0.15f, 1.05f}, 0.75f), lerp(kField, kSkyHorizon, 0.55f));
  p.fill(circle({0.75f, 1.1f}, 0.8f), lerp(kGrass, kSkyHorizon, 0.45f));
  // The near fields, with a crop strip and a dirt track.
  p.fill(circle({0.35f, 1.35f}, 1.0f), kGrass);
  p.fill(circle({0.95f, 1.2f}, 0.78f), kField);
  // Crop strips along the far hill's curve.
  auto slope = ellipse({0.8f, 0.34f}, {0.17f, 0.09f}, 0);
  // The rings share the far hill's centre, so at radii 0.772 and 0.747 against its 0.8 they run
  // parallel to the crest.
  p.fill(intersect(ring({0.75f, 1.1f}, 0.772f, 0.022f), slope),
         lerp(palette::crop, kSkyHorizon, 0.3f));
  p.fill(intersect(ring({0.75f, 1.1f}, 0.747f, 0.02f), slope), lerp(kCropRow, kSkyHorizon, 0.3f));
  p.fill(polygon({{0.46f, b}, {0.5f, 0.39f}, {0.52f, 0.39f}, {0.6f, b}}), palette::dirt);
  // The farm: barn, silo and a fence along the field.
  paintBarn(p, {0.3f, 0.37f}, 0.12f, 0.12f);
  p.fill(box({0.39f, 0.32f}, {0.018f, 0.05f}), palette::steel);
  p.fill(circle({0.39f, 0.27f}, 0.018f), palette::steel);
  for (float x = 0.02f; x < 0.44f; x += 0.035f)
    p.fill(box({x, 0.44f}, {0.0035f, 0.018f}), palette::wood);
  p.fill(box({0.23f, 0.435f}, {0.21f, 0.003f}), palette::wood);
  p.fill(box({0.23f, 0.447f}, {0.21f, 0.003f}), palette::wood);
  return {p.width(), p.height(), p.rgba()};
}

}  // namespace

std::shared_ptr<Texture> studioLogoTexture() {
  static const Picture logo = paintLogo();
  return textureOf(logo);
}

std::pair<int, int> menuLandscapeSize(int screenWidth, int screenHeight) {
  int w = std::max(screenWidth, 1), h = std::max(screenHeight, 1);
  int width = w, height = h;
  if (w < 2 * h) {
    // The remainder makes the surplus even, so both sides lose whole texels: 1919 by 1080 gives
    // 2160 + 241 % 2 = 2161, and the surplus of 242 is 121 a side.
    width = 2 * h + (2 * h - w) % 2;  // cut at the sides
  } else {
    // Rounding up keeps the height at least h, and the next step makes the surplus even: 2401 by
    // 1080 gives 1201, then 1202, which loses 61 rows at each edge.
    height = (w + 1) / 2;  // cut at the top and bottom
    height += (height - h) % 2;
  }
  if (width > kMenuLandscapeMostWide) return {kMenuLandscapeMostWide, kMenuLandscapeMostWide / 2};
  return {width, height};
}

std::shared_ptr<Texture> menuLandscapeTexture(int screenWidth, int screenHeight) {
  // Painted again only when the screen's size changes.
  static std::pair<int, int> size;
  static Picture landscape;
  std::pair<int, int> wanted = menuLandscapeSize(screenWidth, screenHeight);
  // The size starts as 0 by 0, which menuLandscapeSize cannot return, so the first call paints.
  // Screens that lead to the same size, such as those over the cap, share one painting.
  if (wanted != size) {
    landscape = paintLandscape(wanted.first, wanted.second);
    size = wanted;
  }
  return textureOf(landscape);
}

}  // namespace dv
