#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "scenes/bootstrap.h"

namespace dv {
namespace {

// The look (fog, ambient light, sky) is the world's and outlives a scene: the farm must set its
// own, or it keeps what the garage before it chose.
TEST(SceneLooks, TheFarmLooksTheSameWhicheverSceneCameBefore) {
  World world;
  registerGameScenes(world.scenes());
  createRunLongObjects(world);
  const RenderSettings defaults(world);
  ASSERT_TRUE(world.loadSceneNow("3"));
  const RenderSettings direct = world.service<RenderSettings>();
  ASSERT_TRUE(world.loadSceneNow("2"));
  EXPECT_EQ(world.service<RenderSettings>().fog, RenderSettings::Fog::None) << "the garage's own";
  ASSERT_TRUE(world.loadSceneNow("3"));
  const RenderSettings& afterGarage = world.service<RenderSettings>();
  for (const RenderSettings* farm : {&direct, &afterGarage}) {
    EXPECT_EQ(farm->fog, defaults.fog);
    EXPECT_FLOAT_EQ(farm->fogDensity, defaults.fogDensity);
    EXPECT_FLOAT_EQ(farm->ambientIntensity, defaults.ambientIntensity);
    EXPECT_EQ(farm->skyTop, defaults.skyTop);
  }
}

}  // namespace
}  // namespace dv
