/*
 * Checks camera maths on a pretend screen of 800 by 400: projection to pixels and back, picking
 * rays, viewport rectangles, the choice of main camera and layer masks. Screen's size is static
 * and shared by the whole process, so the fixture swaps it in before each test and puts the old
 * one back after it, even when the test failed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace dv {
namespace {

// Camera maths needs no display: screen points come from the screen's size alone.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    width_ = Screen::width;
    height_ = Screen::height;
    Screen::width = 800;
    Screen::height = 400;
  }
  void TearDown() override {
    Screen::width = width_;
    Screen::height = height_;
  }
  Camera& camera(Vec3 position, Vec3 euler) {
    SceneObject& o = world_.createObject("Camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addBehaviour<Camera>();
  }
  World world_;
  int width_ = 0, height_ = 0;
};

TEST_F(CameraTest, KnownPointLandsWhereThePerspectiveSays) {
  Camera& c = camera({0, 0, 0}, {0, 0, 0});
  c.fieldOfView = 90;
  // Aspect 2: at distance 1 the view spans x -2..2 and y -1..1.
  Vec3 s = c.worldToScreen({1, 0.5f, 1});
  // x: 1 out of 2 to the right is three quarters of 800. y runs down from the top, so 0.5 out of 1
  // upwards is a quarter of 400.
  EXPECT_NEAR(s.x, 600, 1e-3f);
  EXPECT_NEAR(s.y, 100, 1e-3f);
  EXPECT_NEAR(s.z, 1, 1e-5f);
  EXPECT_LT(c.worldToScreen({0, 0, -3}).z, 0);  // behind the camera
}

struct CameraSetup {
  const char* name;
  Camera::Projection projection;
  Rect viewport;
  int targetWidth;  // 0: the screen
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside CameraTest's.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<CameraSetup> {};

TEST_P(CameraRoundTrip, ScreenAndWorldConvertBothWays) {
  Camera& c = camera({3, 5, -10}, {25, 20, 5});
  c.projection = GetParam().projection;
  c.orthographicSize = 7;
  c.viewport = GetParam().viewport;
  // 256 by 128 keeps the screen's 2:1 shape, so this setup changes the pixel size but not the
  // aspect.
  if (GetParam().targetWidth) c.target = Texture::renderTarget(GetParam().targetWidth, 128);
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{4, 1, 2}, Vec3{-6, 3, 20}, Vec3{3.5f, 4.5f, -8}}) {
    Vec3 s = c.worldToScreen(p);
    Vec3 back = c.screenToWorld(s);
    EXPECT_NEAR(distance(back, p), 0, 1e-3f) << GetParam().name;
    // The ray through the point's screen position passes through the point.
    Ray r = c.screenPointToRay({s.x, s.y});
    // Taking away the part of toP that runs along the ray leaves the point's distance from the
    // ray. This needs a direction of length 1, checked below.
    Vec3 toP = p - r.origin;
    EXPECT_NEAR((toP - r.direction * dot(toP, r.direction)).length(), 0, 1e-3f);
    EXPECT_NEAR(r.direction.length(), 1, 1e-5f);
  }
  // The middle of the viewport looks straight ahead.
  Rect px = c.pixelRect();
  // Uses the viewport's centre, not the screen's: for {0.5, 0.25, 0.5, 0.5} that is (600, 200).
  Ray centre = c.screenPointToRay(px.center());
  EXPECT_NEAR(dot(centre.direction, c.transform().forward()), 1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(
        CameraSetup{"Perspective", Camera::Projection::Perspective, {0, 0, 1, 1}, 0},
        CameraSetup{"Orthographic", Camera::Projection::Orthographic, {0, 0, 1, 1}, 0},
        CameraSetup{"Viewport", Camera::Projection::Perspective, {0.5f, 0.25f, 0.5f, 0.5f}, 0},
        CameraSetup{"RenderTarget", Camera::Projection::Perspective, {0, 0, 1, 1}, 256}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ViewportAndTargetSetThePixels) {
  Camera& c = camera({}, {});
  c.viewport = {0.5f, 0, 0.5f, 0.5f};
  EXPECT_EQ(c.pixelRect(), Rect(400, 0, 400, 200));
  c.target = Texture::renderTarget(64, 32);
  EXPECT_EQ(c.pixelRect(), Rect(32, 0, 32, 16));
}

// The map camera has the lowest depth, -5, but draws into a texture and is passed over, so low
// wins with -1. The tag beats depth only while its object is active.
TEST_F(CameraTest, MainIsTheTaggedOneElseTheLowestScreenCamera) {
  EXPECT_EQ(Camera::main(world_), nullptr);
  Camera& high = camera({}, {});
  high.depth = 2;
  Camera& low = camera({}, {});
  low.depth = -1;
  Camera& map = camera({}, {});
  map.depth = -5;
  map.target = Texture::renderTarget(16, 16);
  EXPECT_EQ(Camera::main(world_), &low);
  high.object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(world_), &high);
  high.object().setActive(false);
  EXPECT_EQ(Camera::main(world_), &low);
}

TEST_F(CameraTest, CullingMaskPicksLayers) {
  Camera& c = camera({}, {});
  c.cullingMask = (1u << 0) | (1u << 5);
  EXPECT_TRUE(c.drawsLayer(0));
  EXPECT_TRUE(c.drawsLayer(5));
  EXPECT_FALSE(c.drawsLayer(4));
  // Layers 32 and -1 have no bit in the mask, and shifting a 32-bit value by either is undefined
  // in C++, so the answer has to come from the range.
  EXPECT_FALSE(c.drawsLayer(32));
  EXPECT_FALSE(c.drawsLayer(-1));
}

}  // namespace
}  // namespace dv
