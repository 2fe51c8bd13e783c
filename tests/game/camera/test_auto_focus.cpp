#include <cmath>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicle/bounds_extent.h"
#include "tests/game/camera/camera_rig_fixture.h"

namespace dv::game {
namespace {

class AutoFocus : public CameraRigTest {
 protected:
  // A prop whose model is a cube of `side` metres (no model at all for 0).
  SceneObject* prop(float side) {
    SceneObject& o = world.createObject("Crate");
    o.transform().setPosition({10, 0, 10});
    if (side > 0)
      o.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({side, side, side}, Color::hex(0x9A6B43))),
          nullptr);
    return &o;
  }
  // What a value that starts at `from` reaches after `n` frames of closing dt of the gap.
  static float drawn(float from, float to, int n) {
    return to + (from - to) * std::pow(1 - kFrame, static_cast<float>(n));
  }
};

// Distance towards 2.75 and height towards 0.6 of the vehicle's largest half-extent E.
TEST_F(AutoFocus, AcquiringTheVehicleDrawsDistanceAndHeightTowardsItsSize) {
  fly(0);
  float E = boundsExtent(*car);
  ASSERT_GT(E, 1);
  cam->playerCar = vehicle;
  frames(60);  // the run starts in the first of these frames
  EXPECT_NEAR(cam->TPSDistance, drawn(6, 2.75f * E, 60), 1e-3f);
  EXPECT_NEAR(cam->TPSHeight, drawn(2, 0.6f * E, 60), 1e-3f);
  frames(240);
  EXPECT_NEAR(cam->TPSDistance, drawn(6, 2.75f * E, 300), 1e-3f);
  EXPECT_NEAR(cam->TPSHeight, drawn(2, 0.6f * E, 300), 1e-3f);
  frames(5);
  cam->TPSDistance = 8;
  frames(60);
  EXPECT_EQ(cam->TPSDistance, 8) << "the run ends after 5 seconds";
}

TEST_F(AutoFocus, TheVariantsWithObjectsFitTheSumOfTheirSizes) {
  cam->TPSAutoFocus = false;
  const struct {
    const char* what;
    std::vector<float> sides;
    float S;
  } cases[] = {{"one of 2 m half-extent", {4}, 2},
               {"two", {2, 1}, 1.5f},
               {"three", {2, 1, 4}, 3.5f},
               {"nothing drawn", {0, 0}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cam->TPSDistance = 6;
    cam->TPSHeight = 2;
    std::vector<SceneObject*> o;
    for (float side : c.sides) o.push_back(prop(side));
    frames(1);
    if (o.size() == 1) cam->startSequence(cam->AutoFocus(o[0]));
    if (o.size() == 2) cam->startSequence(cam->AutoFocus(o[0], o[1]));
    if (o.size() == 3) cam->startSequence(cam->AutoFocus(o[0], o[1], o[2]));
    frames(299);  // the start ran the first of the 300 steps
    EXPECT_NEAR(cam->TPSDistance, drawn(6, 2.75f * c.S, 300), 2e-3f);
    EXPECT_NEAR(cam->TPSHeight, drawn(2, 0.6f * c.S, 300), 2e-3f);
    for (auto* x : o) x->destroy();
    frames(10);
  }
}

TEST_F(AutoFocus, ClearingTheVehicleEndsTheRun) {
  fly(0);
  cam->playerCar = vehicle;
  frames(30);
  cam->playerCar = nullptr;
  frames(1);
  float at = cam->TPSDistance;
  frames(30);
  EXPECT_EQ(cam->TPSDistance, at);
  EXPECT_EQ(cam->runningSequences(), 0);
}

TEST_F(AutoFocus, AMeasuredObjectThatGoesCountsNothing) {
  cam->TPSAutoFocus = false;
  SceneObject* big = prop(4);
  SceneObject* small = prop(2);
  frames(1);
  cam->startSequence(cam->AutoFocus(big, small));
  frames(30);
  big->destroy();
  frames(268);
  EXPECT_NEAR(cam->TPSDistance, drawn(drawn(6, 2.75f * 3, 31), 2.75f, 268), 2e-3f);
  EXPECT_EQ(cam->runningSequences(), 1);
  frames(5);
  EXPECT_EQ(cam->runningSequences(), 0);
}

}  // namespace
}  // namespace dv::game
