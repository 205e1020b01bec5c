// The core's pure parts: folders, random numbers, the frame grid, the latch.
#include <gtest/gtest.h>

#include "platform/core/folder.h"
#include "platform/core/frame_pacer.h"
#include "platform/core/loss_latch.h"
#include "platform/core/random.h"

namespace huevane::platform::core {
namespace {

TEST(FolderOf, TheFolderWithoutATrailingSeparator) {
  const struct {
    const char* path;
    std::string_view separators;
    const char* folder;
  } cases[] = {
      {"/opt/huevane/huevane", "/", "/opt/huevane"},
      {"/opt//huevane", "/", "/opt"},
      {"/huevane", "/", ""},  // "" + "/backdrop0.bmp" is still the right file
      {"huevane", "/", "."},
      {"C:\\Games\\Huevane\\huevane.exe", "/\\", "C:\\Games\\Huevane"},
      {"C:\\huevane.exe", "/\\", "C:"},  // not "C:\", or the name would get two
      {"\\\\server\\share\\huevane.exe", "/\\", "\\\\server\\share"},
      {"Z:/tmp/run/huevane.exe", "/\\", "Z:/tmp/run"},
      {"/a\\b/huevane", "/", "/a\\b"},  // a backslash is a letter on Linux
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.path, c.separators), c.folder) << c.path;
}

TEST(UnitFloat, CoversZeroToJustBelowOne) {
  EXPECT_EQ(UnitFloat(0), 0.0f);
  EXPECT_EQ(UnitFloat(0x80000000u), 0.5f);
  // All 32 bits set: a naive bits / 2^32 in float rounds to 1.0.
  EXPECT_EQ(UnitFloat(0xFFFFFFFFu), 1.0f - 1.0f / 16777216.0f);
  EXPECT_EQ(UnitFloat(0x000000FFu), 0.0f);  // the low byte does not count
  // The program draws n = int(v * 2): both halves are reachable.
  EXPECT_EQ(static_cast<int>(UnitFloat(0x7FFFFFFFu) * 2), 0);
  EXPECT_EQ(static_cast<int>(UnitFloat(0xFFFFFFFFu) * 2), 1);
}

TEST(RandomNumbers, SameSeedSameSequenceAndBothHalvesDrawn) {
  RandomNumbers a, b;
  a.Seed(42);
  b.Seed(42);
  int low = 0;
  for (int i = 0; i < 1000; ++i) {
    const float v = a.Next();
    ASSERT_EQ(v, b.Next());
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    low += static_cast<int>(v * 2) == 0;
  }
  EXPECT_GT(low, 400);
  EXPECT_LT(low, 600);
}

TEST(FramePacer, SlotsOnAGridThatALateFrameRestarts) {
  using std::chrono::milliseconds;
  FramePacer pacer;
  pacer.SetRefreshRate(100);
  const Clock::time_point t0{milliseconds(1000)};
  EXPECT_EQ(pacer.NextSlot(t0), t0);                                        // the first: now
  EXPECT_EQ(pacer.NextSlot(t0 + milliseconds(3)), t0 + milliseconds(10));   // early: wait
  EXPECT_EQ(pacer.NextSlot(t0 + milliseconds(25)), t0 + milliseconds(20));  // a little late
  EXPECT_EQ(pacer.NextSlot(t0 + milliseconds(26)), t0 + milliseconds(30));  // grid kept
  EXPECT_EQ(pacer.NextSlot(t0 + milliseconds(95)), t0 + milliseconds(95));  // far behind
  EXPECT_EQ(pacer.NextSlot(t0 + milliseconds(96)), t0 + milliseconds(105));
}

TEST(LossLatch, EveryLossIsSeenAndRestoredOnce) {
  LossLatch latch;
  EXPECT_TRUE(latch.Held(true));
  latch.Lost();
  latch.Lost();  // and back again, twice, before anyone asked
  EXPECT_FALSE(latch.Held(true));
  EXPECT_TRUE(latch.Held(true));
  EXPECT_TRUE(latch.pending());
  latch.Restored();
  EXPECT_FALSE(latch.pending());
  EXPECT_TRUE(latch.Held(true));
  // Asked while away: no for as long as it lasts, then yes at once.
  EXPECT_FALSE(latch.Held(false));
  EXPECT_FALSE(latch.Held(false));
  EXPECT_TRUE(latch.Held(true));
  latch.RestoreFailed();
  EXPECT_FALSE(latch.Held(true));
  EXPECT_TRUE(latch.Held(true));
}

}  // namespace
}  // namespace huevane::platform::core
