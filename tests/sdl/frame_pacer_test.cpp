#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace huevane::platform::sdl {
namespace {

using namespace std::chrono_literals;

TEST(RefreshPeriod, SixtyHertzWhenUnknown) {
  EXPECT_EQ(RefreshPeriod(0), RefreshPeriod(60));
  EXPECT_EQ(RefreshPeriod(-5), RefreshPeriod(60));
  using Milliseconds = std::chrono::duration<double, std::milli>;
  EXPECT_NEAR(Milliseconds(RefreshPeriod(60)).count(), 16.667, 0.001);
  EXPECT_NEAR(Milliseconds(RefreshPeriod(75)).count(), 13.333, 0.001);
}

TEST(NextRefresh, DeadlinesStayOnTheirGrid) {
  const auto period = RefreshPeriod(60);
  const PacerClock::time_point start = PacerClock::time_point{} + 1000s;
  // Frames that are on time, or late by less than a period, keep the grid:
  // after 600 frames the deadline is exactly 10 s on, however late each was.
  PacerClock::time_point deadline = start;
  for (int i = 0; i < 600; ++i) {
    const auto now = deadline + (i % 2 == 0 ? 0ms : 12ms);
    deadline = NextRefresh(deadline, now, period);
  }
  EXPECT_EQ(deadline, start + 600 * period);
  // A deadline that has just passed is not pushed on: no wait, grid kept.
  EXPECT_EQ(NextRefresh(start, start + period + 1ms, period), start + period);
}

TEST(NextRefresh, AFrameLateByMoreThanAPeriodStartsAFreshGrid) {
  const auto period = RefreshPeriod(60);
  const PacerClock::time_point start = PacerClock::time_point{} + 1000s;
  // No burst of catch-up frames after a stall: the next refresh is now.
  EXPECT_EQ(NextRefresh(start, start + 2 * period, period), start + 2 * period);
  EXPECT_EQ(NextRefresh(start, start + 5s, period), start + 5s);
  // The very first flip waits for nothing.
  EXPECT_EQ(NextRefresh(PacerClock::time_point{}, start, period), start);
}

}  // namespace
}  // namespace huevane::platform::sdl
