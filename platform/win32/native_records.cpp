/*
 * Copies surface requests into zeroed DirectDraw structures, so members not copied here reach the
 * API as 0.
 */
#include "platform/win32/native_records.h"

namespace huevane::platform::win32 {

DDSURFACEDESC2 ToNative(const SurfaceDesc& desc) {
  DDSURFACEDESC2 native{};
  // DirectDraw tells structure versions apart by dwSize and rejects a wrong one; the nested pixel
  // format needs its own size as well.
  native.dwSize = sizeof native;
  native.dwFlags = desc.dwFlags;
  native.dwHeight = desc.dwHeight;
  native.dwWidth = desc.dwWidth;
  native.dwBackBufferCount = desc.dwBackBufferCount;
  native.ddpfPixelFormat.dwSize = sizeof native.ddpfPixelFormat;
  native.ddpfPixelFormat.dwFlags = desc.ddpfPixelFormat.dwFlags;
  native.ddpfPixelFormat.dwRGBBitCount = desc.ddpfPixelFormat.dwRGBBitCount;
  native.ddsCaps = ToNative(desc.ddsCaps);
  return native;
}

DDSCAPS2 ToNative(const SurfaceCaps& caps) {
  DDSCAPS2 native{};
  native.dwCaps = caps.dwCaps;
  native.dwCaps2 = caps.dwCaps2;
  native.dwCaps3 = caps.dwCaps3;
  native.dwCaps4 = caps.dwCaps4;
  return native;
}

}  // namespace huevane::platform::win32
