/*
 * Checks that the countdown text drops fractions of a second and does not round them, so 59.99
 * shows 00:59 and 299.5 shows 04:59.
 */
#include <gtest/gtest.h>

#include "game/level/time_count.h"

namespace dv::game {
namespace {

TEST(Countdown, ShowsWholeMinutesAndSeconds) {
  const struct {
    float seconds;
    const char* shown;
  } cases[] = {{299.5f, "04:59"}, {300, "05:00"}, {60, "01:00"}, {59.99f, "00:59"},
               {0.5f, "00:00"}, {0, "00:00"},     {9.2f, "00:09"}};
  for (const auto& c : cases) EXPECT_EQ(TimeCount::format(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace dv::game
