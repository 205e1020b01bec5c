/*
 * Converts the program's surface requests and back buffer capabilities to DirectDraw structures
 * and compares the fields with literal numbers. Because the expected values don't come from the
 * program's own constants, a wrong constant can't agree with itself here.
 */
#include <gtest/gtest.h>

#include "platform/core/requests.h"
#include "platform/win32/native_records.h"

namespace huevane::platform::win32 {
namespace {

TEST(NativeRecords, TheFlipChainRequestReachesDirectDrawAsWritten) {
  const DDSURFACEDESC2 native = ToNative(core::FlipChainRequest());
  // DirectDraw checks dwSize to recognise the structure it is given, so the nested pixel format
  // needs its own size too.
  EXPECT_EQ(native.dwSize, sizeof(DDSURFACEDESC2));
  EXPECT_EQ(native.ddpfPixelFormat.dwSize, sizeof(DDPIXELFORMAT));
  EXPECT_EQ(native.dwFlags, 0x21u);
  EXPECT_EQ(native.ddsCaps.dwCaps, 0x218u);
  // Not marked valid by dwFlags: DirectDraw must see it and ignore it.
  EXPECT_EQ(native.ddpfPixelFormat.dwFlags, 0x20u);
  EXPECT_EQ(native.dwBackBufferCount, 1u);
  // The OR is zero only if both are, so this request carries no size of its own.
  EXPECT_EQ(native.dwWidth | native.dwHeight, 0u);
  EXPECT_EQ(native.lpSurface, nullptr);
}

TEST(NativeRecords, ThePictureRequestReachesDirectDrawAsWritten) {
  const DDSURFACEDESC2 native = ToNative(core::PictureRequest());
  EXPECT_EQ(native.dwFlags, 7u);
  EXPECT_EQ(native.ddsCaps.dwCaps, 0x40u);
  EXPECT_EQ(native.ddpfPixelFormat.dwFlags, 0x20u);
  EXPECT_EQ(native.dwWidth, 640u);
  EXPECT_EQ(native.dwHeight, 480u);
  EXPECT_EQ(native.dwBackBufferCount, 0u);
}

TEST(NativeRecords, TheBackBuffersCapabilities) {
  const DDSCAPS2 caps = ToNative(core::kBackBufferCaps);
  EXPECT_EQ(caps.dwCaps, 4u);
  EXPECT_EQ(caps.dwCaps2 | caps.dwCaps3 | caps.dwCaps4, 0u);
}

}  // namespace
}  // namespace huevane::platform::win32
