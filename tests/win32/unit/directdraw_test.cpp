// What the drawing API refuses before it reaches DirectDraw, so no display
// is needed.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "platform/failure.h"
#include "platform/win32/run_time.h"
#include "platform/win32/win32_platform.h"

namespace huevane::platform::win32 {
namespace {

TEST(DirectDrawCreate, AMalformedDeviceIdentifierIsAFailure) {
  auto services = CreateWin32Platform();
  auto root = services->CreateDirectX();
  try {
    root->DirectDrawCreate("display one");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.operation(), "DirectDrawCreate");
    EXPECT_EQ(failure.status(), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_NE(failure.reason().find("display one"), std::string::npos);
  }
}

// No picture lies beside the test executable, so the folder is the data
// folder relative to it.
TEST(ProgramFolder, IsRelativeToTheFolderOfThisExecutable) {
  auto services = CreateWin32Platform();
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::string executableFolder = FolderOf(std::string(path, length));
  ASSERT_FALSE(executableFolder.empty());
  EXPECT_EQ(services->ProgramFolder(), executableFolder + "\\..\\share\\games\\huevane");
}

TEST(Rnd, StaysBelowOneAndReachesBothHalves) {
  auto services = CreateWin32Platform();
  services->Randomize();
  bool low = false, high = false;
  for (int i = 0; i < 200; ++i) {
    const float v = services->Rnd();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    (v < 0.5f ? low : high) = true;
  }
  EXPECT_TRUE(low && high);
}

}  // namespace
}  // namespace huevane::platform::win32
