// The refused display mode in the failure line.
#include "platform/win32/mode_text.h"

#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "platform/failure.h"
#include "platform/win32/win32_platform.h"

namespace huevane::platform::win32 {
namespace {

TEST(ModeText, NamesSizeDepthAndARateOnlyWhenOneIsAsked) {
  EXPECT_EQ(ModeText(640, 480, 8, 0), "640x480 at 8 bits per pixel");
  EXPECT_EQ(ModeText(1024, 768, 32, 75), "1024x768 at 32 bits per pixel, 75 Hz");
}

// Through the real DirectDraw of this system: no display takes this mode.
TEST(SetDisplayMode, ARefusedModeIsNamedBeforeTheStatus) {
  auto services = CreateWin32Platform();
  auto directDraw = services->CreateDirectX()->DirectDrawCreate("");
  try {
    directDraw->SetDisplayMode(12345, 6789, 8, 0, 0);
    FAIL() << "the mode was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.operation(), "SetDisplayMode");
    EXPECT_EQ(failure.reason().rfind("12345x6789 at 8 bits per pixel: DDERR_", 0), 0u)
        << failure.reason();
  }
}

}  // namespace
}  // namespace huevane::platform::win32
