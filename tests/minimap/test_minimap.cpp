/*
 * Checks the minimap's state without looking at pixels: its camera and texture, how world points
 * map to the picture, and where its markers sit. The fixture builds a small world and steps it
 * once; each test then changes an object or a setting and steps again before it reads the result.
 * Map points run from -1 to 1 with 0 at the centre, while marker anchors run from 0 to 1, so an
 * anchor is 0.5 + point / 2.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_builder.h"

namespace dv {
namespace {

// A HUD with the map image, the map following a truck at (100, 0, 50) that faces +x.
class Minimap : public ::testing::Test {
 protected:
  Minimap() {
    world.build([&] {
      Canvas& hud = ui::canvas(world, "HUD");
      picture =
          &ui::image(hud.object(), "minimapimage", Layout::at({1, 1}, {0, 0}, {300, 300}), Color{});
      truck = &world.createObject("truck");
      truck->transform().setPosition({100, 0, 50});
      truck->transform().setEulerAngles({0, 90, 0});
      goal = &world.createObject("goal");
      goal->transform().setPosition({130, 0, 50});
      map = &world.createObject("MiniMap").addBehaviour<MinimapMap>();
      map->image = picture;
      map->followed = truck;
      item = &truck->addBehaviour<MinimapItem>();
      // The item sits on the truck but marks the goal: the goal gives the marker its place, and
      // the truck being active decides whether it shows.
      item->marked = goal;
    });
    world.step(1.0f / 60);
  }
  // Finds the first active child of the picture with this name. A missing or inactive marker gives
  // -1, which no marker on the map has as its anchor, so the tests read x == -1 as hidden.
  Vec2 anchorOf(const char* name) {
    for (auto* child : picture->object().children())
      if (child->name() == name && child->activeSelf())
        return child->get<LayoutRect>()->layout.anchorMin;
    return {-1, -1};
  }

  // The raw pointers below refer to objects made in this world, so they are of use only while it
  // lives.
  World world;
  Image* picture;
  SceneObject* truck;
  SceneObject* goal;
  MinimapMap* map;
  MinimapItem* item;
};

TEST_F(Minimap, TopDownCameraDrawsIntoTheImagesTexture) {
  Camera* camera = map->camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->projection, Camera::Projection::Orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, map->viewSize);
  ASSERT_NE(map->texture(), nullptr);
  EXPECT_TRUE(map->texture()->isRenderTarget());
  EXPECT_EQ(camera->target, map->texture());
  EXPECT_EQ(picture->sprite, map->texture());
  Vec3 at = camera->transform().position();
  EXPECT_NEAR(at.x, 100, 1e-3f);
  EXPECT_NEAR(at.y, map->height, 1e-3f);
  EXPECT_NEAR(camera->transform().forward().y, -1, 1e-4f) << "looks straight down";
}

TEST_F(Minimap, DrawsOnlyWhileItsPictureIsShown) {
  Camera* camera = map->camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->object().activeInScene());
  picture->object().setActive(false);
  // The map reacts to its picture being hidden during a step, so the camera is checked only after
  // one.
  world.step(1.0f / 60);
  EXPECT_FALSE(camera->object().activeInScene());
  picture->object().setActive(true);
  world.step(1.0f / 60);
  EXPECT_TRUE(camera->object().activeInScene());
}

TEST_F(Minimap, HeadingPointsUpWhenTheMapTurns) {
  // 30 m ahead of the truck is half way up; 30 m to its right (-z) half way right.
  Vec2 ahead = map->mapPoint({130, 0, 50});
  EXPECT_NEAR(ahead.x, 0, 1e-4f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
  Vec2 right = map->mapPoint({100, 0, 20});
  EXPECT_NEAR(right.x, 0.5f, 1e-4f);
  EXPECT_NEAR(right.y, 0, 1e-4f);

  map->turnWithFollowed = false;
  world.step(1.0f / 60);
  // The truck still faces +x, so a map that went on turning would put this point to the left and
  // not above.
  Vec2 north = map->mapPoint({100, 0, 80});
  EXPECT_NEAR(north.y, 0.5f, 1e-4f) << "a map that does not turn keeps +z up";
}

TEST_F(Minimap, ItemsShowTheirObjectAndStayAtTheEdgeWhenFar) {
  Vec2 centre = anchorOf("MinimapFollowed");
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
  Vec2 g = anchorOf("MinimapItem");
  EXPECT_NEAR(g.x, 0.5f, 1e-4f);
  // 30 m ahead is map point 0.5, and 0.5 + 0.5 / 2 = 0.75.
  EXPECT_NEAR(g.y, 0.75f, 1e-4f) << "the goal 30 m ahead, half way to the top";

  goal->transform().setPosition({400, 0, 50});  // 300 m ahead, off the map
  world.step(1.0f / 60);
  g = anchorOf("MinimapItem");
  EXPECT_NEAR(g.x, 0.5f, 1e-4f);
  // Unclamped, 300 m would be map point 5 and anchor 3; the marker is held at map point 0.9, which
  // is anchor 0.95.
  EXPECT_NEAR(g.y, 0.95f, 1e-3f) << "held at the top edge, in its direction";

  item->clampToEdge = false;
  world.step(1.0f / 60);
  EXPECT_EQ(anchorOf("MinimapItem").x, -1) << "not clamped: hidden off the map";

  item->clampToEdge = true;
  truck->setActive(false);  // the item goes with its object
  world.step(1.0f / 60);
  world.step(1.0f / 60);
  EXPECT_EQ(anchorOf("MinimapItem").x, -1);
}

}  // namespace
}  // namespace dv
