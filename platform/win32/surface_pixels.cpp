/*
 * Copies palette indices row by row, clipped to the smaller of picture and surface.
 */
#include "platform/win32/surface_pixels.h"

#include <algorithm>
#include <cstring>

namespace huevane::platform::win32 {

void CopyIndices(std::span<const std::uint8_t> indices, std::uint32_t width, std::uint32_t height,
                 const SurfaceRows& rows) {
  const std::size_t copyWidth = std::min(width, rows.width);
  const std::uint32_t copyHeight = std::min(height, rows.height);
  for (std::uint32_t y = 0; y < copyHeight; ++y) {
    const std::size_t from = static_cast<std::size_t>(y) * width;
    // A picture with too few bytes ends the copy at its last complete row, so memcpy never reads
    // past the span.
    if (from + copyWidth > indices.size()) break;
    std::memcpy(rows.first + static_cast<std::ptrdiff_t>(y) * rows.pitch, indices.data() + from,
                copyWidth);
  }
}

}  // namespace huevane::platform::win32
