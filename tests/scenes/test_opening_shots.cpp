#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
#include "scenes/bootstrap.h"
#include "scenes/level_layout.h"

namespace dv {
namespace {

// Where a point shows in a camera's picture: in front of it and inside its frame.
bool inPicture(const Camera& camera, Vec3 point) {
  Vec3 at = camera.worldToScreen(point);
  Rect frame = camera.pixelRect();
  return at.z > 0 && at.z < camera.farClip && at.x > frame.x && at.x < frame.xMax() &&
         at.y > frame.y && at.y < frame.yMax();
}

// The shot over the first seconds of level 2 (index 1), and behind its start panel, is the
// tanker's look at the plant: the tanker where it starts and the unloading bay both show.
TEST(OpeningShots, TheTankersFirstLookShowsTheTankerAndTheUnloadingBay) {
  World world;
  registerGameScenes(world.scenes());
  createRunLongObjects(world);
  game::GameManager::currentLevel = 1;
  ASSERT_TRUE(world.loadSceneNow("3"));
  std::vector<SceneObject*> intro = world.findAll("Intro");
  ASSERT_EQ(intro.size(), 1u);
  const Camera* camera = intro[0]->get<Camera>();
  ASSERT_NE(camera, nullptr);
  const farm::LevelLayout& level = farm::levelLayouts()[1];
  EXPECT_TRUE(inPicture(*camera, level.start + Vec3{0, 1.5f, 0})) << "the tanker";
  EXPECT_TRUE(inPicture(*camera, level.goal.centre)) << "the unloading bay";
}

}  // namespace
}  // namespace dv
