/*
 * Checks that the beam stands while the goal's trigger is enabled, sinks once it is disabled and
 * rises when it is enabled again. GoalBeam watches the enabled flag of armedBy and moves its
 * height between 0 and 1, which sets the object's y scale; the renderer is off when the height is
 * 0.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/setpieces/goal_beam.h"

namespace dv::game {
namespace {

// Stands in for the goal's trigger volume: only its enabled flag matters to the beam.
struct Trigger : Behaviour {};

struct BeamTest : ::testing::Test {
  World world;
  SceneObject& goal = world.createObject("goal");
  Trigger& trigger = goal.addBehaviour<Trigger>();
  SceneObject& beam = world.createObject("beam", &goal);
  MeshRenderer& light = beam.addBehaviour<MeshRenderer>();
  GoalBeam& sink = beam.addBehaviour<GoalBeam>();
  void SetUp() override {
    sink.armedBy = &trigger;
    // A full sink in half a second is 1/30 of the height a frame, so 15 frames reach 0.5.
    sink.sinkSeconds = 0.5f;
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.step(1.0f / 60);
  }
};

TEST_F(BeamTest, StandsWhileArmedSinksOnceFiredAndRisesForAReplay) {
  run(1);
  EXPECT_FLOAT_EQ(beam.transform().localScale().y, 1.0f);
  EXPECT_TRUE(light.enabled());

  trigger.setEnabled(false);
  run(0.25f);
  EXPECT_NEAR(sink.height(), 0.5f, 0.02f);
  EXPECT_NEAR(beam.transform().localScale().y, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(beam.transform().localScale().x, 1.0f);
  EXPECT_TRUE(light.enabled());
  // Only 0.25 s of sinking is left, so the height has to stop at 0.
  run(0.3f);
  EXPECT_FLOAT_EQ(sink.height(), 0.0f);
  EXPECT_FALSE(light.enabled());

  trigger.setEnabled(true);
  run(0.6f);
  EXPECT_FLOAT_EQ(sink.height(), 1.0f);
  EXPECT_TRUE(light.enabled());
}

TEST_F(BeamTest, WithoutAGoalItStaysDown) {
  // No trigger counts the same as one that has fired.
  sink.armedBy = nullptr;
  run(1);
  EXPECT_FLOAT_EQ(sink.height(), 0.0f);
  EXPECT_FALSE(light.enabled());
}

}  // namespace
}  // namespace dv::game
