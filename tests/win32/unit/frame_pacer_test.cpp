#include "platform/win32/frame_pacer.h"

#include <gtest/gtest.h>

namespace huevane::platform::win32 {
namespace {

constexpr std::int64_t kPeriod = 16'666;

TEST(FramePacer, QuickFramesWaitForTheirSlotOnAFixedGrid) {
  FramePacer pacer;
  ASSERT_EQ(pacer.period(), kPeriod);
  EXPECT_EQ(pacer.Delay(1'000'000), 0);
  // Each frame is ready 2 ms after the previous slot; the grid does not
  // move with it.
  EXPECT_EQ(pacer.Delay(1'002'000), kPeriod - 2'000);
  EXPECT_EQ(pacer.Delay(1'000'000 + kPeriod + 2'000), kPeriod - 2'000);
  EXPECT_EQ(pacer.Delay(1'000'000 + 3 * kPeriod), 0);
}

TEST(FramePacer, ALateFrameGoesAtOnceAndTheNextKeepsTheGrid) {
  FramePacer pacer;
  pacer.Delay(0);
  // Due at kPeriod, ready half a frame late.
  EXPECT_EQ(pacer.Delay(kPeriod + kPeriod / 2), 0);
  EXPECT_EQ(pacer.Delay(kPeriod + kPeriod / 2), kPeriod / 2);
}

TEST(FramePacer, AfterALongStallTheGridStartsAgainWithoutABurst) {
  FramePacer pacer;
  pacer.Delay(0);
  EXPECT_EQ(pacer.Delay(10 * kPeriod), 0);
  EXPECT_EQ(pacer.Delay(10 * kPeriod), kPeriod);
}

TEST(FramePacer, RefreshRate) {
  FramePacer pacer;
  pacer.SetRefreshRate(75);
  EXPECT_EQ(pacer.period(), 13'333);
  for (std::uint32_t unusable : {0u, 1u, 23u, 501u, 0xFFFFFFFFu}) {
    pacer.SetRefreshRate(unusable);
    EXPECT_EQ(pacer.period(), kPeriod) << unusable;
  }
}

}  // namespace
}  // namespace huevane::platform::win32
