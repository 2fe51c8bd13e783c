/*
 * Checks 4x4 matrices by the points that transformPoint gives back. A composed matrix is held
 * against the same scale, rotation and translation done with a quaternion, then undone by its
 * inverse. The projection and view tests share one convention: what lies in front of the camera
 * has positive z.
 */
#include <gtest/gtest.h>

#include "engine/math/mat4.h"

namespace dv {
namespace {

TEST(Mat4, TrsMatchesQuatAndInverseUndoes) {
  Quat q = Quat::euler(20, 40, 60);
  Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 2, 2});
  Vec3 p{0.5f, -1, 2};
  Vec3 expected = q * (p * 2.0f) + Vec3{1, 2, 3};
  Vec3 got = m.transformPoint(p);
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.y, expected.y, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
  Vec3 back = m.inverse().transformPoint(got);
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
}

TEST(Mat4, PerspectiveMapsNearAndFarToClipRange) {
  Mat4 proj = Mat4::perspective(60, 16.0f / 9.0f, 0.5f, 100);
  EXPECT_NEAR(proj.transformPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(proj.transformPoint({0, 0, 100}).z, 1.0f, 1e-3f);
  // A point up and to the right of the camera lands up and to the right on screen.
  Vec3 ndc = proj.transformPoint({1, 1, 10});
  EXPECT_GT(ndc.x, 0);
  EXPECT_GT(ndc.y, 0);
}

TEST(Mat4, ViewPutsWhatTheCameraFacesInFront) {
  // The camera stands 10 behind the origin on z, so the origin lands at depth 0 - (-10) = 10.
  Mat4 view = Mat4::view({0, 0, -10}, Quat::identity());
  EXPECT_NEAR(view.transformPoint({0, 0, 0}).z, 10.0f, 1e-4f);
  Mat4 turned = Mat4::view({0, 0, 0}, Quat::euler(0, 90, 0));  // facing +x
  EXPECT_NEAR(turned.transformPoint({5, 0, 0}).z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace dv
