// BltFast's arithmetic: whether a rectangle fits, and the index copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/surface_buffer.h"
#include "platform/types.h"

namespace huevane::platform::sdl {

// Why sourceRect of source cannot be copied to (x, y) of target; nullopt when
// it can. An empty rectangle is refused.
std::optional<std::string> BlitProblem(std::int32_t x, std::int32_t y, const Rect& sourceRect,
                                       std::uint32_t sourceWidth, std::uint32_t sourceHeight,
                                       std::uint32_t targetWidth, std::uint32_t targetHeight);

// Copies a rectangle that BlitProblem accepted, index for index; source and
// target may be the same buffer, even overlapping.
void CopyRect(const SurfaceBuffer& source, const Rect& sourceRect, SurfaceBuffer& target,
              std::int32_t x, std::int32_t y);

}  // namespace huevane::platform::sdl
