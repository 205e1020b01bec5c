#include <gtest/gtest.h>

#include "platform/win32/native_records.h"

namespace huevane::platform::win32 {
namespace {

TEST(NativeRecords, ThePrimaryRequestReachesDirectDrawAsWritten) {
  SurfaceDesc request;
  request.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  request.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  // Not marked valid by dwFlags: DirectDraw must see it and ignore it.
  request.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED8;
  request.dwBackBufferCount = 1;

  const DDSURFACEDESC2 native = ToNative(request);
  EXPECT_EQ(native.dwSize, sizeof(DDSURFACEDESC2));
  EXPECT_EQ(native.ddpfPixelFormat.dwSize, sizeof(DDPIXELFORMAT));
  EXPECT_EQ(native.dwFlags, 0x21u);
  EXPECT_EQ(native.ddsCaps.dwCaps, 0x218u);
  EXPECT_EQ(native.ddpfPixelFormat.dwFlags, 0x20u);
  EXPECT_EQ(native.dwBackBufferCount, 1u);
  EXPECT_EQ(native.lpSurface, nullptr);
}

TEST(NativeRecords, ADescriptionComesBackMemberForMember) {
  SurfaceDesc desc;
  desc.dwFlags = 0x1007;
  desc.dwHeight = 480;
  desc.dwWidth = 640;
  desc.dwBackBufferCount = 1;
  desc.ddpfPixelFormat = {0x20, 8};
  desc.ddsCaps = {0x40, 0x2, 0x3, 0x4};
  EXPECT_EQ(FromNative(ToNative(desc)), desc);
}

TEST(NativeRecords, CapsAndRectangles) {
  const DDSCAPS2 caps = ToNative(SurfaceCaps{DDSCAPS_BACKBUFFER, 0, 0, 0});
  EXPECT_EQ(caps.dwCaps, 4u);
  EXPECT_EQ(caps.dwCaps2 | caps.dwCaps3 | caps.dwCaps4, 0u);

  const RECT rect = ToNative(Rect{1, 2, 640, 480});
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right, 640);
  EXPECT_EQ(rect.bottom, 480);
}

}  // namespace
}  // namespace huevane::platform::win32
