/*
 * Checks how a failed Windows or DirectDraw call becomes a Failure with an operation, a status and
 * a readable reason. StatusName turns a code into text, and that text ends the message Check
 * produces, while ThrowLastError works from the thread's last error instead of a returned code.
 * The final test drives a real DirectDraw object, so it needs a system where one can be created.
 */
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include <string>

#include "platform/failure.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/hresult.h"
#include "platform/win32/mode_text.h"
#include "platform/win32/win32_screen.h"

namespace huevane::platform::win32 {
namespace {

// A code with no known name comes out as eight uppercase hex digits. 0x8876FFFF shares its upper
// half with the DirectDraw codes, so that half alone must not earn it a name.
TEST(StatusName, NamesTheDrawingApiFirstAndFallsBackToTheNumber) {
  const struct {
    HRESULT status;
    const char* name;
  } cases[] = {
      {DDERR_SURFACELOST, "DDERR_SURFACELOST"},
      {DDERR_NOEXCLUSIVEMODE, "DDERR_NOEXCLUSIVEMODE"},
      {DDERR_UNSUPPORTEDMODE, "DDERR_UNSUPPORTEDMODE"},
      // Aliases of COM's generic codes keep the drawing API's name.
      {E_INVALIDARG, "DDERR_INVALIDPARAMS"},
      {E_FAIL, "DDERR_GENERIC"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {static_cast<HRESULT>(0x8876FFFF), "HRESULT 0x8876FFFF"},
      {static_cast<HRESULT>(0x80000000), "HRESULT 0x80000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusName(c.status), c.name);
}

TEST(Check, SuccessCodesPassAndErrorsBecomeFailures) {
  EXPECT_NO_THROW(Check(DD_OK, "Flip"));
  // S_FALSE is 1, not 0, yet still a success: only a negative HRESULT is an error, so comparing
  // with DD_OK would be too strict.
  EXPECT_NO_THROW(Check(S_FALSE, "Flip"));
  try {
    Check(DDERR_SURFACELOST, "Flip");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.operation(), "Flip");
    EXPECT_EQ(failure.status(), DDERR_SURFACELOST);
    EXPECT_EQ(failure.reason(), "DDERR_SURFACELOST");
    EXPECT_STREQ(failure.what(), "Flip: DDERR_SURFACELOST");
  }
}

TEST(Check, WhatWasAskedForLeadsTheReason) {
  EXPECT_NO_THROW(Check(DD_OK, "SetDisplayMode", "640x480 at 8 bits per pixel"));
  try {
    Check(DDERR_UNSUPPORTED, "SetDisplayMode", "640x480 at 8 bits per pixel");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.status(), DDERR_UNSUPPORTED);
    // The optional third argument lands between the operation and the status name, each joined by
    // a colon and a space.
    EXPECT_STREQ(failure.what(), "SetDisplayMode: 640x480 at 8 bits per pixel: DDERR_UNSUPPORTED");
  }
}

TEST(ThrowLastError, CarriesTheErrorAsStatusAndTheSystemsWordsOnOneLine) {
  // The last error is kept per thread and other API calls may overwrite it, so it is set right
  // before the call that reads it.
  SetLastError(ERROR_FILE_NOT_FOUND);
  try {
    ThrowLastError("CreateWindowEx");
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.operation(), "CreateWindowEx");
    EXPECT_EQ(failure.status(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
    ASSERT_FALSE(failure.reason().empty());
    // Windows ends its message texts with a line break, which has to be trimmed for the reason to
    // fit on one line.
    EXPECT_EQ(failure.reason().find_first_of("\r\n"), std::string::npos) << failure.reason();
    EXPECT_NE(failure.reason().back(), ' ');
  }
}

TEST(ThrowLastError, ACallThatSetNoErrorIsStillAFailure) {
  SetLastError(ERROR_SUCCESS);
  try {
    ThrowLastError("CreateWindowEx");
  } catch (const Failure& failure) {
    // HRESULT_FROM_WIN32 maps ERROR_SUCCESS to S_OK, which would make the failure look like a
    // success, so E_FAIL takes its place.
    EXPECT_EQ(failure.status(), E_FAIL);
    EXPECT_EQ(failure.reason(), "failed, and the system gave no reason");
  }
}

TEST(ModeText, NamesSizeDepthAndARateOnlyWhenOneIsAsked) {
  EXPECT_EQ(ModeText(640, 480, 8, 0), "640x480 at 8 bits per pixel");
  EXPECT_EQ(ModeText(1024, 768, 32, 75), "1024x768 at 32 bits per pixel, 75 Hz");
}

// Through the real DirectDraw of this system: no display takes this mode
// (which the program never asks for: the screen itself is asked).
TEST(SetDisplayMode, ARefusedModeIsNamedBeforeTheStatus) {
  void* created = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &created, IID_IDirectDraw7, nullptr), DD_OK);
  Win32Screen screen(AdoptCom(static_cast<IDirectDraw7*>(created)), nullptr);
  try {
    screen.SetMode({12345, 6789, 8});
    FAIL() << "the mode was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.operation(), "SetDisplayMode");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The exact DDERR_ name is left open.
    EXPECT_EQ(failure.reason().rfind("12345x6789 at 8 bits per pixel: DDERR_", 0), 0u)
        << failure.reason();
  }
}

}  // namespace
}  // namespace huevane::platform::win32
