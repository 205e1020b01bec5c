// The window services' own rules, without a window.
#include <gtest/gtest.h>

#include <string>

#include "platform/constants.h"
#include "platform/win32/input.h"
#include "platform/win32/run_time.h"

namespace huevane::platform::win32 {
namespace {

TEST(ShiftState, EachKeyHasItsBit) {
  EXPECT_EQ(ShiftState(false, false, false), 0);
  EXPECT_EQ(ShiftState(true, false, false), kShiftMask);
  EXPECT_EQ(ShiftState(false, true, false), kCtrlMask);
  EXPECT_EQ(ShiftState(false, false, true), kAltMask);
  EXPECT_EQ(ShiftState(true, true, true), kShiftMask | kCtrlMask | kAltMask);
}

TEST(ClickTracker, APressAndReleaseOverTheWindowIsOneClick) {
  ClickTracker tracker;
  tracker.Press();
  EXPECT_TRUE(tracker.Release(true));
  // The release was used up.
  EXPECT_FALSE(tracker.Release(true));
}

TEST(ClickTracker, NoClickWithoutPressOrWithTheReleaseElsewhereOrCancelled) {
  ClickTracker tracker;
  EXPECT_FALSE(tracker.Release(true));

  tracker.Press();
  EXPECT_FALSE(tracker.Release(false));
  EXPECT_FALSE(tracker.Release(true));

  tracker.Press();
  tracker.Cancel();
  EXPECT_FALSE(tracker.Release(true));
}

TEST(FolderOf, DropsTheFileNameAndTheSeparator) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\Games\\Huevane\\huevane.exe", "C:\\Games\\Huevane"},
      // The program adds "\backdrop0.bmp" itself: a drive root must not
      // keep its backslash.
      {"C:\\huevane.exe", "C:"},
      {"\\\\server\\share\\huevane.exe", "\\\\server\\share"},
      {"Z:/tmp/run/huevane.exe", "Z:/tmp/run"},
      {"huevane.exe", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
}

TEST(UnitFloat, CoversZeroToJustBelowOne) {
  EXPECT_EQ(UnitFloat(0), 0.0f);
  EXPECT_EQ(UnitFloat(0x80000000u), 0.5f);
  // All 32 bits set: a naive bits / 2^32 in float rounds to 1.0.
  EXPECT_LT(UnitFloat(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(UnitFloat(0xFFFFFFFFu), 1.0f - 1.0f / 16777216.0f);
  // The program draws n = int(v * 2): both halves are reachable.
  EXPECT_EQ(static_cast<int>(UnitFloat(0x7FFFFFFFu) * 2), 0);
  EXPECT_EQ(static_cast<int>(UnitFloat(0xFFFFFFFFu) * 2), 1);
}

}  // namespace
}  // namespace huevane::platform::win32
