#include "platform/win32/native_records.h"

namespace huevane::platform::win32 {

DDSURFACEDESC2 ToNative(const SurfaceDesc& desc) {
  DDSURFACEDESC2 native{};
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

SurfaceDesc FromNative(const DDSURFACEDESC2& native) {
  SurfaceDesc desc;
  desc.dwFlags = native.dwFlags;
  desc.dwHeight = native.dwHeight;
  desc.dwWidth = native.dwWidth;
  desc.dwBackBufferCount = native.dwBackBufferCount;
  desc.ddpfPixelFormat.dwFlags = native.ddpfPixelFormat.dwFlags;
  desc.ddpfPixelFormat.dwRGBBitCount = native.ddpfPixelFormat.dwRGBBitCount;
  desc.ddsCaps.dwCaps = native.ddsCaps.dwCaps;
  desc.ddsCaps.dwCaps2 = native.ddsCaps.dwCaps2;
  desc.ddsCaps.dwCaps3 = native.ddsCaps.dwCaps3;
  desc.ddsCaps.dwCaps4 = native.ddsCaps.dwCaps4;
  return desc;
}

DDSCAPS2 ToNative(const SurfaceCaps& caps) {
  DDSCAPS2 native{};
  native.dwCaps = caps.dwCaps;
  native.dwCaps2 = caps.dwCaps2;
  native.dwCaps3 = caps.dwCaps3;
  native.dwCaps4 = caps.dwCaps4;
  return native;
}

RECT ToNative(const Rect& rect) {
  return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace huevane::platform::win32
