// The program's requests as the drawing API's own structures, member for
// member. Flag words pass through unchanged: the program's constants carry
// the drawing API's values.
#pragma once

// clang-format off
#include <windows.h>
#include <ddraw.h>
// clang-format on

#include "platform/types.h"

namespace huevane::platform::win32 {

// A request ready for CreateSurface: sizes set, everything else zero.
DDSURFACEDESC2 ToNative(const SurfaceDesc& desc);

DDSCAPS2 ToNative(const SurfaceCaps& caps);

}  // namespace huevane::platform::win32
