// What a surface description asks for, checked against what this backend
// can make.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace huevane::platform::sdl {

struct SurfaceRequest {
  enum class Kind { kPrimary, kOffscreen };
  Kind kind = Kind::kOffscreen;
  // For an off-screen surface; 0, 0 when the request leaves the size open
  // (allowed only where the caller says so).
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// A primary with one attached back buffer (DDSD_CAPS|DDSD_BACKBUFFERCOUNT,
// caps PRIMARYSURFACE|FLIP|COMPLEX, count 1) or a sized off-screen plain
// surface (DDSD_CAPS|DDSD_HEIGHT|DDSD_WIDTH, caps OFFSCREENPLAIN). Pixel
// formats are 8-bit indexed; one not marked valid by DDSD_PIXELFORMAT is
// ignored. Throws Failure(operation, kInvalidParams, why) for anything else.
SurfaceRequest ParseSurfaceRequest(const SurfaceDesc& desc, const char* operation,
                                   bool sizeOptional = false);

}  // namespace huevane::platform::sdl
