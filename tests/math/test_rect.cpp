#include <gtest/gtest.h>

#include "engine/math/rect.h"

namespace dv {
namespace {

TEST(Rect, OverlapsOnlyWhenTheyShareArea) {
  const Rect pad{100, 100, 50, 50};
  struct Case {
    Rect other;
    bool overlaps;
  } cases[] = {
      {{140, 140, 50, 50}, true},   // corners cross
      {{110, 110, 10, 10}, true},   // inside
      {{0, 0, 400, 400}, true},     // around it
      {{150, 100, 50, 50}, false},  // edge to edge on the right
      {{100, 150, 50, 50}, false},  // edge to edge below
      {{300, 100, 50, 50}, false},  // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pad.overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
    EXPECT_EQ(c.other.overlaps(pad), c.overlaps) << "either way round";
  }
}

}  // namespace
}  // namespace dv
