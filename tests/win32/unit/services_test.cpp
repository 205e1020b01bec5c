// The window services on Windows, without a window.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
// clang-format on

#include <string>

#include "platform/win32/input.h"
#include "platform/win32/win32_backend.h"

namespace huevane::platform::win32 {
namespace {

TEST(ShiftState, EachKeyHasItsBit) {
  EXPECT_EQ(ShiftState(false, false, false), 0);
  EXPECT_EQ(ShiftState(true, false, false), 1);
  EXPECT_EQ(ShiftState(false, true, false), 2);
  EXPECT_EQ(ShiftState(false, false, true), 4);
  EXPECT_EQ(ShiftState(true, true, true), 7);
}

// On Windows the pictures are beside the program, whether there or not.
TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
  auto services = CreateWin32Platform();
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::string executable(path, length);
  EXPECT_EQ(services->ProgramFolder(), executable.substr(0, executable.find_last_of('\\')));
}

TEST(NextRandom, StaysBelowOneAndReachesBothHalves) {
  auto services = CreateWin32Platform();
  services->SeedRandomFromClock();
  bool low = false, high = false;
  for (int i = 0; i < 200; ++i) {
    const float v = services->NextRandom();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    (v < 0.5f ? low : high) = true;
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace huevane::platform::win32
