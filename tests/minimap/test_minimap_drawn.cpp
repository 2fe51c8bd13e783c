#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/minimap/minimap.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/render/test_scene.h"

namespace dv {
namespace {

constexpr int kSize = 256;

// A map filling a small screen, following a truck at the origin that faces +z, over scenery
// (ground and three coloured blocks) and a cart that moves. With `merged`, the scenery is a
// static batch, which the map draws once into a picture of its own.
class DrawnMap {
 public:
  explicit DrawnMap(bool merged) {
    display_ = &test::openHeadless(world_, kSize, kSize);
    if (!display_->hasRenderer()) return;
    for (OverlayLayer* layer : ui_.overlays()) display_->addOverlay(layer);
    world_.build([&] {
      SceneObject& sun = world_.createObject("Sun");
      sun.transform().setRotation(Quat::euler(60, 30, 0));
      sun.addBehaviour<Light>();
      SceneObject& scenery = world_.createObject("Scenery");
      block(scenery, "Ground", {0, -0.5f, 0}, {240, 1, 240}, Color::hex(0x7DB65A));
      block(scenery, "Barn", {30, 2, 0}, {12, 4, 8}, Color::hex(0xB5483A));         // east
      block(scenery, "Pond", {0, 0.2f, 30}, {16, 0.4f, 10}, Color::hex(0x3F7FBF));  // north
      block(scenery, "Silo", {-25, 3, -20}, {6, 6, 6}, Color::hex(0xE8C547));
      if (merged) StaticBatch::merge(scenery);
      cart_ = &block(world_.createObject("Farm Life"), "Cart", {-10, 1, 15}, {6, 2, 6},
                     Color::hex(0xF2F2F2));
      truck_ = &world_.createObject("Truck");
      Canvas& hud = ui::canvas(world_, "HUD");
      picture_ = &ui::image(hud.object(), "Map", Layout::fill(), Color{});
      map_ = &world_.createObject("MiniMap").addBehaviour<MinimapMap>();
      map_->image = picture_;
      map_->followed = truck_;
      map_->viewSize = 50;
      map_->sceneryResolution = 1024;
    });
  }
  ~DrawnMap() {
    if (display_->hasRenderer())
      for (OverlayLayer* layer : ui_.overlays()) display_->removeOverlay(layer);
  }
  bool drawn() const { return display_->hasRenderer(); }

  Picture frame() {
    world_.step(1.0f / 60);
    auto picture = display_->renderToImage();
    EXPECT_TRUE(picture);
    return picture ? *picture : Picture{};
  }

  MinimapMap& map() { return *map_; }
  SceneObject& cart() { return *cart_; }
  SceneObject& truck() { return *truck_; }
  Image& picture() { return *picture_; }
  const RenderStats& stats() const { return display_->stats(); }

 private:
  SceneObject& block(SceneObject& parent, const char* name, Vec3 at, Vec3 size, Color color) {
    SceneObject& o = world_.createObject(name, &parent);
    o.transform().setPosition(at);
    o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::box(size, color)),
                                 Material::make());
    return o;
  }

  World world_;
  UiSystem& ui_ = world_.service<UiSystem>();
  Display* display_ = nullptr;
  MinimapMap* map_ = nullptr;
  Image* picture_ = nullptr;
  SceneObject* cart_ = nullptr;
  SceneObject* truck_ = nullptr;
};

// Pixels whose colours differ by more than `tolerance` in some channel.
int differing(const Picture& a, const Picture& b, int tolerance) {
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > tolerance) {
        ++n;
        break;
      }
  return n;
}

// Where a world point (on the ground) shows in the picture, in pixels.
Vec2 pixelOf(MinimapMap& map, Vec3 world) {
  Vec2 p = map.mapPoint(world);
  return {(p.x + 1) * 0.5f * kSize, (1 - p.y) * 0.5f * kSize};
}

bool near(const Color& a, const Color& b, float within) {
  return std::fabs(a.r - b.r) < within && std::fabs(a.g - b.g) < within &&
         std::fabs(a.b - b.b) < within;
}

TEST(MinimapDrawn, ThePictureOfStillSceneryShowsWhatDrawingItEachFrameWould) {
  Picture expected;
  int liveTriangles = 0;
  {  // one display at a time: each has a GL context of its own
    DrawnMap live(false);
    if (!live.drawn()) GTEST_SKIP() << "no offscreen GL here";
    expected = live.frame();
    liveTriangles = live.stats().triangles;
    EXPECT_EQ(live.map().sceneryCamera(), nullptr) << "nothing still to keep a picture of";
  }
  DrawnMap kept(true);
  Picture first = kept.frame(), later = kept.frame();
  EXPECT_LT(kept.stats().triangles, liveTriangles) << "only what moves is drawn again";
  ASSERT_EQ(expected.rgba.size(), first.rgba.size());
  ASSERT_NE(kept.map().sceneryCamera(), nullptr);
  // Edges are filtered from a picture of other texels, so a few of their pixels differ.
  const int budget = kSize * kSize / 50;
  EXPECT_LT(differing(expected, first, 24), budget) << "the frame that draws the picture";
  EXPECT_LT(differing(expected, later, 24), budget) << "a frame that draws from it";
  EXPECT_FALSE(kept.map().sceneryCamera()->object().activeSelf()) << "drawn once";
  const Texture& picture = *kept.map().sceneryCamera()->target;
  EXPECT_NE(picture.glTexture(), 0u);
  EXPECT_EQ(picture.glFramebuffer(), 0u) << "what drawing it needed is freed";

  // The barn east of the truck shows right of the middle, the pond north of it above.
  Vec2 barn = pixelOf(kept.map(), {30, 0, 0}), pond = pixelOf(kept.map(), {0, 0, 30});
  Color barnSeen = later.color(static_cast<int>(barn.x), static_cast<int>(barn.y));
  Color pondSeen = later.color(static_cast<int>(pond.x), static_cast<int>(pond.y));
  EXPECT_GT(barn.x, kSize * 0.7f);
  EXPECT_LT(pond.y, kSize * 0.3f);
  EXPECT_GT(barnSeen.r, barnSeen.b + 0.15f) << "red";
  EXPECT_GT(pondSeen.b, pondSeen.r + 0.15f) << "blue";
}

TEST(MinimapDrawn, WhatMovesIsDrawnWhereItIsNowAndTheStillSceneryStays) {
  DrawnMap kept(true);
  if (!kept.drawn()) GTEST_SKIP() << "no offscreen GL here";
  kept.frame();
  Vec2 was = pixelOf(kept.map(), {-10, 0, 15});
  Picture before = kept.frame();
  Color cartBefore = before.color(static_cast<int>(was.x), static_cast<int>(was.y));

  kept.cart().transform().setPosition({10, 1, -15});
  Picture after = kept.frame();
  Vec2 now = pixelOf(kept.map(), {10, 0, -15});
  Color ground = after.color(static_cast<int>(was.x), static_cast<int>(was.y));
  Color cartAfter = after.color(static_cast<int>(now.x), static_cast<int>(now.y));
  EXPECT_TRUE(near(cartAfter, cartBefore, 0.05f)) << "the cart where it went";
  EXPECT_FALSE(near(ground, cartBefore, 0.1f)) << "and the ground where it was";

  // The truck turns: the kept picture turns with the map.
  kept.truck().transform().setEulerAngles({0, 90, 0});
  Picture turned = kept.frame();
  Vec2 barn = pixelOf(kept.map(), {30, 0, 0});
  EXPECT_LT(barn.y, kSize * 0.3f) << "east is ahead now";
  Color barnSeen = turned.color(static_cast<int>(barn.x), static_cast<int>(barn.y));
  EXPECT_GT(barnSeen.r, barnSeen.b + 0.15f);
}

// Hidden right after the scenery's picture was drawn (the options panel opened), the map
// does not draw the scenery again, then or when it shows once more.
TEST(MinimapDrawn, TheSceneryIsDrawnOnceThoughTheMapHidesAfterIt) {
  DrawnMap kept(true);
  if (!kept.drawn()) GTEST_SKIP() << "no offscreen GL here";
  kept.frame();
  ASSERT_NE(kept.map().sceneryCamera(), nullptr);
  kept.picture().object().setActive(false);
  kept.frame();
  EXPECT_FALSE(kept.map().sceneryCamera()->object().activeSelf());
  EXPECT_EQ(kept.stats().renderers, 0) << "nothing of the scenery, nor the map, drawn while hidden";
  kept.picture().object().setActive(true);
  Camera* before = kept.map().sceneryCamera();
  kept.frame();
  EXPECT_EQ(kept.map().sceneryCamera(), before);
  EXPECT_FALSE(before->object().activeSelf());
}

}  // namespace
}  // namespace dv
