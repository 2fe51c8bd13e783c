/*
 * Runs the cargo set pieces and the two fill gauges through simulated time and compares where they
 * end up. CargoTest owns the world and turns seconds into 60 Hz steps; GaugeTest adds a canvas
 * with a bar and a label, which the gauge under test reads and writes. Expected values depend on
 * exact frame counts, so a change to a duration or a rate shows up here.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text.h"
#include "game/level/progress_bar.h"
#include "game/setpieces/crate_glide.h"
#include "game/setpieces/lift_crate.h"
#include "game/setpieces/unload_milk.h"

namespace dv::game {
namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CargoTest : ::testing::Test {
  World world;
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 3.4 s gives 204 even if the product lands just under
    // it, where a plain cast would drop a frame.
    int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < n; ++i) world.step(1.0f / 60);
  }
};

TEST_F(CargoTest, CraneRisesTiltsAndLiftsWithinThreeSeconds) {
  auto& root = world.createObject("crane root");
  auto& crane = world.createObject("Crane", &root);
  auto& arm = world.createObject("banda", &crane);
  auto& crate = world.createObject("dabba", &crane);
  auto& lift = root.addBehaviour<LiftCrate>();
  lift.Crane = &crane;
  lift.banda = &arm;
  lift.dabba = &crate;
  // The arm reaches 45 degrees at 2 s from the first frame and at once starts back.
  run(2.0);
  expectNear(crane.transform().localPosition(), {0, 1.17f, -1.846f});
  // The 120th frame is 119/60 s after the first, one short of the peak, so the angle is compared
  // within a tenth of a degree.
  EXPECT_LT(angleBetween(arm.transform().localRotation(), Quat::euler(45, -2.162f, 0.97f)), 0.1f);
  run(1.0);
  expectNear(crate.transform().localPosition(), {0.196f, 0.732f, -0.7f});
  EXPECT_LT(angleBetween(arm.transform().localRotation(), Quat::euler(10, -2.162f, 0.97f)), 0.1f);
}

TEST_F(CargoTest, EveryCrateOfEveryGroupGlides) {
  auto& line = world.createObject("line");
  auto& glide = line.addBehaviour<BottlesL6>();
  for (int i = 0; i < 3; ++i) glide.crates.push_back(&world.createObject("a", &line));
  glide.crates3.push_back(&world.createObject("c", &line));  // the second group is empty
  // Half a second of delay, 30 s of travel and two spare frames bring the first group to its end.
  // The empty second group must not keep the third from moving.
  run(0.5 + 30 + 2.0 / 60);
  for (auto* c : glide.crates) expectNear(c->transform().localPosition(), {2374.81f, 59.77f, 454.2f});
  Vec3 halfWay = glide.crates3[0]->transform().localPosition();
  // Half of 2377.57 is about 1189, so 1000 is passed midway only if this group started along with
  // the first.
  EXPECT_GT(halfWay.x, 1000);  // on its way over 60 s
  run(30);
  expectNear(glide.crates3[0]->transform().localPosition(), {2377.57f, 59.77f, 458.4f});
}

struct GaugeTest : CargoTest {
  SceneObject& canvas = world.createObject("canvas");
  SceneObject& bar = world.createObject("bar", &canvas);
  SceneObject& label = world.createObject("label", &canvas);
  Image* image = nullptr;
  Text* text = nullptr;
  void SetUp() override {
    canvas.addBehaviour<Canvas>();
    canvas.addBehaviour<LayoutRect>(Layout::fill());
    bar.addBehaviour<LayoutRect>();
    image = &bar.addBehaviour<Image>();
    label.addBehaviour<LayoutRect>();
    text = &label.addBehaviour<Text>();
  }
};

TEST_F(GaugeTest, MilkGaugeDrainsRoundingDown) {
  auto& gauge = world.createObject("gauge").addBehaviour<UnloadMilk>();
  gauge.FillImg = &bar;
  gauge.TextObj = text;
  image->setFill(1.0f);
  world.step(0.001f);  // just below full
  EXPECT_EQ(text->text, "99%");
  // The gauge loses 0.3 a second, or 0.005 in this frame, which leaves 0.0501. The extra 1e-4
  // keeps float error from rounding the text down to 04%.
  image->setFill(0.05f + 0.3f / 60 + 1e-4f);
  world.step(1.0f / 60);
  EXPECT_EQ(text->text, "05%");
  // A full second would take off 0.3, far more than is left, so the fill has to stop at zero.
  run(1);
  EXPECT_EQ(text->text, "00%");
  EXPECT_FLOAT_EQ(image->fill(), 0);
  run(1);
  EXPECT_EQ(text->text, "00%");
}

TEST_F(GaugeTest, LoadingBarFillsToAHundred) {
  auto& progress = world.createObject("progress").addBehaviour<ProgressBar>();
  progress.FillImg = &bar;
  progress.TextObj = text;
  image->setFill(0);
  // A step of no length writes the label without moving the bar.
  world.step(0);
  EXPECT_EQ(text->text, "00%");
  run(3.4);
  EXPECT_EQ(text->text, "100%");
  EXPECT_EQ(progress.filler, 100);
}

}  // namespace
}  // namespace dv::game
