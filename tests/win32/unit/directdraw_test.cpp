// What the drawing API refuses before it reaches DirectDraw, so no display
// is needed.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "platform/failure.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace huevane::platform::win32 {
namespace {

// Checks three platform services: an identifier that is no GUID raises a Failure that quotes it,
// the program folder agrees with the path Windows reports for this process, and random numbers
// stay in [0, 1).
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

TEST(ProgramFolder, IsTheFolderOfThisExecutable) {
  auto services = CreateWin32Platform();
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::string folder = services->ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '\\');
  // rfind from position 0 can match only at the front, so this is a prefix test; the added
  // backslash keeps C:\ab from passing for C:\abc\x.exe.
  EXPECT_EQ(Utf8(std::wstring_view(path, length)).rfind(folder + "\\", 0), 0u) << folder;
}

TEST(Rnd, StaysBelowOneAndReachesBothHalves) {
  auto services = CreateWin32Platform();
  services->Randomize();
  bool low = false, high = false;
  // With even odds, 200 draws would miss one half with a chance of 2 to the power of -199.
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
